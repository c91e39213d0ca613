// Clients that open a connection to a local service and send their request one byte a second, never finishing it.
#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/WebClient.h"

namespace servicetest {

class SlowClients {
 public:
  // `url` is the service's http://127.0.0.1:PORT/... address.
  SlowClients(const std::string& url, int count) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1))));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < count; ++i) {
      int fd = socket(AF_INET, SOCK_STREAM, 0);
      EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << "client " << i;
      sockets.push_back(fd);
    }
    SendByte(0);
    dribbler = std::thread([this] { Dribble(); });
  }
  ~SlowClients() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    dribbler.join();
    for (int fd : sockets) close(fd);
  }

  // Clients the service has answered or hung up on, which a client still owing its request never sees otherwise.
  int CutOff() const {
    std::vector<pollfd> polls;
    for (int fd : sockets) polls.push_back({fd, POLLIN | POLLRDHUP, 0});
    poll(polls.data(), polls.size(), 0);
    return static_cast<int>(std::ranges::count_if(polls, [](const pollfd& p) { return p.revents != 0; }));
  }
  int Count() const { return static_cast<int>(sockets.size()); }

 private:
  static constexpr const char* kRequest = "POST /gifts HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: aaaaaaaaaaaaaaaaaaaa";

  void SendByte(std::size_t at) {
    for (int fd : sockets) send(fd, kRequest + std::min(at, std::char_traits<char>::length(kRequest) - 1), 1,
                                MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  void Dribble() {
    std::unique_lock lock(mutex);
    for (std::size_t at = 1; !wake.wait_for(lock, std::chrono::seconds(1), [this] { return stopping; }); ++at)
      SendByte(at);
  }

  std::vector<int> sockets;
  std::thread dribbler;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
};

// With 200 slow clients connected, a real request to `url` is answered within a second, the service holds no
// more than `openCap` connections open, and every slow client is cut off within a few seconds.
inline void ExpectAnsweredDespiteSlowClients(const std::string& url,
                                             const std::vector<std::pair<std::string, std::string>>& fields,
                                             int openCap) {
  using Clock = std::chrono::steady_clock;
  auto connecting = Clock::now();
  SlowClients slow(url, 200);
  engine::WebClient client;
  auto start = Clock::now();
  auto request = client.PostForm(url, fields);
  while (!request->IsDone() && Clock::now() - start < std::chrono::seconds(5)) {
    client.Wait(std::chrono::milliseconds(5));
    client.Poll();
  }
  auto waited = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(request->IsDone()) << "no answer after " << waited << " s";
  EXPECT_EQ(request->Error(), "");
  EXPECT_LT(waited, 1.0);
  auto cutOffBy = [&](int count, Clock::duration limit) {
    while (slow.CutOff() < count && Clock::now() - connecting < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return slow.CutOff();
  };
  // Workers admit connections side by side, so the last few cut-offs may trail the answer; a second is still well
  // before any slow client's time is up.
  EXPECT_GE(cutOffBy(slow.Count() - openCap, std::chrono::seconds(1)), slow.Count() - openCap)
      << "more connections open than the cap";
  EXPECT_EQ(cutOffBy(slow.Count(), std::chrono::seconds(4)), slow.Count()) << "slow clients still connected after 4 s";
}

}  // namespace servicetest
