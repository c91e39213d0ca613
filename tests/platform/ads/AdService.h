// A loopback ad service on a thread of the test, and a world with the ad network pointed at it.
#pragma once
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/GameFixture.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/web/WebClient.h"

namespace adtest {

// Offers every placement a 3-second ad (no fill for those named "Nothing…") with the poster of the local ad server.
class AdService {
 public:
  std::string offer = R"({"fill": true, "ad": {"id": "fisherman", "title": "T", "length": 3, "closableAfter": 2}})";
  std::string picture;
  std::atomic<int> asked = 0;

  AdService() {
    std::ifstream in(ZARN_SOURCE_DIR "/assets/ads/fisherman.png", std::ios::binary);
    picture.assign(std::istreambuf_iterator<char>(in), {});
    server.Post("/ad", [this](const httplib::Request& req, httplib::Response& res) {
      ++asked;
      res.set_content(req.get_param_value("placement").starts_with("Nothing") ? R"({"fill": false})" : offer, "application/json");
    });
    server.Post("/creative", [this](const httplib::Request&, httplib::Response& res) { res.set_content(picture, "image/png"); });
    server.set_keep_alive_max_count(1);  // a kept connection would hold up stop() for seconds
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~AdService() {
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

 private:
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

// An assets folder whose ad settings name `service`.
inline std::filesystem::path AssetsFor(const std::filesystem::path& dir, const std::string& service) {
  std::filesystem::create_directories(dir / "ads");
  std::ofstream(dir / "ads" / "network.json")
      << R"({"service": ")" << service << R"(", "close": "x", "rewardNotice": "n", "rewardEarned": "e", "countdown": "{} s"})";
  return dir;
}

// A game world with a web client and the ad network; steps frames, waiting on replies under way as the
// headless runner does.
class AdWorld : public GameFixture {
 protected:
  AdWorld() {
    engine::Log::SetEchoToStderr(false);
  }
  ~AdWorld() override { engine::Log::SetEchoToStderr(true); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      if (web.InFlight() > 0) web.Wait(std::chrono::milliseconds(16));
      world.Step(1.0f / 60);
    }
  }
  void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
  // Steps until `done` holds or `limit` game seconds pass.
  template <class F>
  bool StepUntil(F done, double limit = 10) {
    for (int i = 0; i < limit * 60 && !done(); ++i) Step(1);
    return done();
  }
  void UseService(const std::string& url) {
    world.assetsDir = AssetsFor(dir / "assets", url);
    ads.Configure("zarn-test");
  }

  engine::WebClient& web = host.web;
  engine::AdNetwork& ads = host.ads;
};

}  // namespace adtest
