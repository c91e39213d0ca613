// The connections a service holds open, at most a fixed number: a new one makes room by cutting off the one that
// has waited longest for its client's request, and is refused when every one is being answered.
#pragma once
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>

class ConnectionTable {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ConnectionTable(std::size_t capacity) : capacity(capacity) {}

  // False when the table is full of connections being answered; the caller then closes the socket.
  bool Admit(int sock);
  // Before the socket is closed, so a cut-off never reaches a number the system has handed out again.
  void Release(int sock);
  // The client owes a request from now on.
  void Awaiting(int sock);
  // The request has arrived and its answer is on the way.
  void Answering(int sock);

 private:
  std::mutex mutex;
  std::size_t capacity;
  std::map<int, std::optional<Clock::time_point>> open;  // since when a request is owed; empty while answering
};
