// ad-server: answers the game's ad requests (form posts to /ad and /creative) from a catalogue of creatives.
// For tests it can be told to be slow, to fail every request, or to run out of fill.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "AdCatalog.h"
#include "BoundedServer.h"

int main(int argc, char** argv) {
  CLI::App app{"Local ad service: serves interstitial and rewarded ads from a catalogue of creatives."};
  std::string host = "127.0.0.1";
  int port = 8643;
  std::string catalogPath;
  double delay = 0;
  bool fail = false;
  // The option refuses negative numbers, so unlimited fill is had only by leaving it out.
  int fill = -1;
  app.add_option("--host", host, "Address to listen on")->capture_default_str();
  app.add_option("--port", port, "Port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--catalog", catalogPath, "JSON file of apps, placements and creatives")->required();
  app.add_option("--delay", delay, "Seconds to wait before each answer")->check(CLI::NonNegativeNumber);
  app.add_flag("--fail", fail, "Answer every request with 503 Service Unavailable");
  app.add_option("--fill", fill, "Serve this many ads, then answer no fill to every placement")
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(app, argc, argv);

  // The catalogue holds a mutex and cannot be moved or assigned, so a pointer lets it be built
  // inside the try and still outlive it.
  std::unique_ptr<AdCatalog> catalog;
  try {
    catalog = std::make_unique<AdCatalog>(catalogPath);
  } catch (const std::exception& e) {
    std::cerr << "ad-server: " << e.what() << "\n";
    return 1;
  }
  // LimitFill takes no lock, so it is called before any request can be running.
  catalog->LimitFill(fill);

  BoundedServer server;
  // The catalogue's answer is worked out before this runs, so with --fail an offer still uses up a
  // fill and a turn. The wait holds only the worker of this connection.
  auto answer = [&](httplib::Response& res, const AdCatalog::Answer& a, const char* type) {
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    res.status = fail ? 503 : a.status;
    if (fail) return res.set_content("failing, as told\n", "text/plain; charset=utf-8");
    // Anything but a 200 carries a plain message, so the type asked for applies only to a success.
    res.set_content(a.body, a.status == 200 ? type : "text/plain; charset=utf-8");
  };
  // A missing field reads as an empty text and goes through the same checks in Offer as a wrong
  // one.
  server.Post("/ad", [&](const httplib::Request& req, httplib::Response& res) {
    answer(res, catalog->Offer(req.get_param_value("app"), req.get_param_value("placement"), req.get_param_value("kind")),
           "application/json");
  });
  server.Post("/creative", [&](const httplib::Request& req, httplib::Response& res) {
    answer(res, catalog->Picture(req.get_param_value("app"), req.get_param_value("id")), "image/png");
  });
  return server.Run("ad-server", host, port);
}
