/*
 * Runs WebClient against a real HTTP server on the loopback interface and checks form encoding,
 * error texts, the time limit and the lifetimes of requests and clients. TestServer answers on its
 * own thread, while the test thread drives the client by calling Poll, mostly through
 * PollUntilDone. Requests are shared pointers, so a test can still read a request after its client
 * is gone.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "support/Loopback.h"
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/web/WebClient.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A loopback server on a free port, answering on its own thread.
class TestServer {
 public:
  // The handlers are registered and the port bound before the thread starts, so Url already has
  // its port when the constructor returns.
  TestServer() {
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string out = req.get_header_value("Content-Type") + "\n" + req.body;
      // The reply carries the raw body first and then each decoded field as [name]=[value], so a
      // test can check both the escaping and what a server makes of it.
      for (const auto& [name, value] : req.params) out += "\n[" + name + "]=[" + value + "]";
      res.set_content(out, "text/plain");
    });
    server.Post("/reply", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("done\nسلام\n", "text/plain");
    });
    server.Post("/fails", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Post("/big", [](const httplib::Request&, httplib::Response& res) {
      // One byte past the limit, the smallest reply that must be refused.
      res.set_content(std::string(WebClient::maxReplyBytes + 1, 'x'), "text/plain");
    });
    server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the reply for up to 500 x 10 ms = 5 seconds, or until the server is being destroyed.
      for (int i = 0; i < 500 && !released; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // stop() before the accept loop runs would be lost and leave join() waiting.
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~TestServer() {
    // Set before stopping, so a /slow handler still sleeping ends within about 10 ms instead of
    // holding up join() for the rest of its 5 seconds.
    released = true;
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

 private:
  httplib::Server server;
  // Written by the test's thread and read by the /slow handler on a server thread, hence atomic.
  std::atomic<bool> released = false;
  int port = 0;
  std::thread thread;
};

// Returns false if a request is still open at the limit, so a hang becomes a test failure. The
// requests are checked once more after the loop, so one that finished in the last poll counts.
bool PollUntilDone(WebClient& client, const std::vector<std::shared_ptr<WebRequest>>& requests,
                   std::chrono::seconds limit = 20s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  auto allDone = [&] {
    for (auto& r : requests)
      if (!r->IsDone()) return false;
    return true;
  };
  while (!allDone() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return allDone();
}

}  // namespace

TEST(WebClient, FormFieldsKeepTheirShapeWhateverTheirBytes) {
  TestServer server;
  WebClient client;
  // The explicit length keeps the embedded zero byte, where a plain conversion would stop. The
  // literal has 12 bytes, and 13 takes in its terminating zero as well.
  const std::string code = std::string("*12 #&=+%x\0\xff", 13);
  auto request = client.PostForm(server.Url("/echo"), {{"email", code}, {"a b&c", "="}, {"empty", ""}});
  ASSERT_TRUE(PollUntilDone(client, {request}));
  ASSERT_EQ(request->Error(), "");
  const std::string& text = request->Text();
  EXPECT_EQ(text.substr(0, text.find('\n')), "application/x-www-form-urlencoded");
  EXPECT_NE(text.find("\n[email]=[" + code + "]"), std::string::npos) << text;
  EXPECT_NE(text.find("\n[a b&c]=[=]"), std::string::npos) << text;
  EXPECT_NE(text.find("\n[empty]=[]"), std::string::npos) << text;
  // Only the two separators between the three fields survive unescaped.
  std::string body = text.substr(text.find('\n') + 1, text.find("\n[") - text.find('\n') - 1);
  EXPECT_EQ(std::count(body.begin(), body.end(), '&'), 2) << body;
  // One for each field, the empty one included; the '=' inside the code and the one sent as a
  // value must be escaped or the count would be higher.
  EXPECT_EQ(std::count(body.begin(), body.end(), '='), 3) << body;
}

TEST(WebClient, RepliesAndFailuresAreDescribed) {
  TestServer server;
  // A resolver that hangs instead of failing still ends as a resolve failure, within the limit.
  WebClient client(10s);
  struct Case {
    std::string url;
    std::string text;   // expected reply on success
    std::string error;  // expected part of the error description
  };
  // Nothing listens on this port, so the connection itself fails.
  const std::string closed = "http://127.0.0.1:" + std::to_string(support::ClosedLoopbackPort()) + "/";
  const Case cases[] = {
      {server.Url("/reply"), "done\nسلام\n", ""},
      {server.Url("/missing"), "", "HTTP/1.1 404 Not Found"},
      {server.Url("/fails"), "", "HTTP/1.1 500 Internal Server Error"},
      {server.Url("/big"), "", "reply larger than 1048576 bytes"},
      {closed, "", "couldn't connect"},
      {"http://gifts.zarn-test.invalid/", "", "resolve"},
      {"file:///etc/hostname", "", "not supported"},
  };
  std::vector<std::shared_ptr<WebRequest>> requests;
  // All requests are started before any is waited for, so they are in flight together; requests[i]
  // belongs to cases[i].
  for (const auto& c : cases) requests.push_back(client.PostForm(c.url, {{"email", "*1#"}}));
  ASSERT_TRUE(PollUntilDone(client, requests));
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const auto& c = cases[i];
    if (c.error.empty()) {
      EXPECT_EQ(requests[i]->Error(), "") << c.url;
      EXPECT_EQ(requests[i]->Text(), c.text) << c.url;
    } else {
      EXPECT_NE(requests[i]->Error().find(c.error), std::string::npos) << c.url << ": " << requests[i]->Error();
    }
  }
  // The loop only looks for a part of the error; this pins the whole text for one status.
  EXPECT_EQ(requests[1]->Error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST(WebClient, TimeLimitEndsASlowReplyAsNeitherNetworkNorServerMissing) {
  TestServer server;
  // Far below the 5 seconds /slow can take, so the limit is what ends the request.
  WebClient client(300ms);
  auto request = client.PostForm(server.Url("/slow"), {{"email", "*1#"}});
  ASSERT_TRUE(PollUntilDone(client, {request}));
  const std::string& error = request->Error();
  EXPECT_NE(error.find("timed out"), std::string::npos) << error;
  for (const char* word : {"resolve", "couldn't connect", "not found"})
    EXPECT_EQ(error.find(word), std::string::npos) << error;
}

TEST(WebClient, RequestOutlivingItsClientReadsAsFailed) {
  TestServer server;
  std::shared_ptr<WebRequest> request;
  {
    WebClient client;
    request = client.PostForm(server.Url("/slow"), {{"email", "*1#"}});
    // /slow holds its reply, so the request is still open when the client goes out of scope.
    client.Poll();
    EXPECT_FALSE(request->IsDone());
  }
  // Nobody is left to poll it, so the client's end must finish it with an error or its holder
  // would wait forever.
  EXPECT_TRUE(request->IsDone());
  EXPECT_NE(request->Error(), "");
}

TEST(WebClient, CurrentIsTheNewestClientWhileItLives) {
  {
    WebClient first;
    EXPECT_EQ(WebClient::Current(), &first);
    {
      WebClient second;
      EXPECT_EQ(WebClient::Current(), &second);
    }
    // Not handed back to `first`: only the client made last is ever current.
    EXPECT_EQ(WebClient::Current(), nullptr);
  }
  EXPECT_EQ(WebClient::Current(), nullptr);
}
