// A loopback gift service on a thread of the test, whose replies a test sets per code.
#pragma once
#include "support/Loopback.h"
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gifttest {

// Answers posts to /gift with the reply set for the form field "email"; other paths are 404.
class GiftService {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool held = false;  // answered only once Release() is called
  };

  GiftService() {
    server.Post("/gift", [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(mutex);
        received.push_back(req.get_param_value("email"));
        auto found = replies.find(received.back());
        reply = found == replies.end() ? Reply{200, "nothing"} : found->second;
      }
      while (reply.held && !released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.status = reply.status;
      res.set_content(reply.body, "text/plain; charset=utf-8");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~GiftService() {
    released = true;
    server.stop();
    thread.join();
  }

  void Set(const std::string& code, Reply reply) {
    std::lock_guard lock(mutex);
    replies[code] = std::move(reply);
  }
  void Release() { released = true; }
  std::vector<std::string> Received() {
    std::lock_guard lock(mutex);
    return received;
  }
  std::string Url(const std::string& path = "/gift") const { return "http://127.0.0.1:" + std::to_string(port) + path; }

 private:
  httplib::Server server;
  std::mutex mutex;
  std::map<std::string, Reply> replies;
  std::vector<std::string> received;
  std::atomic<bool> released = false;
  int port = 0;
  std::thread thread;
};

using support::ClosedLoopbackPort;

}  // namespace gifttest
