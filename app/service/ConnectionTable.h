// The connections a service holds open, at most a fixed number: a new one makes room by cutting off the one whose
// worker has waited longest on its client, and is refused when every worker is busy answering.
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

  // False when the table is full of busy workers; the caller then closes the socket.
  bool Admit(int sock);
  // Before the socket is closed, so a cut-off never reaches a number the system has handed out again.
  void Release(int sock);
  // The worker waits on its client for a request it has owed since `since`.
  void Waiting(int sock, Clock::time_point since);
  // The worker is busy: reading what has arrived, running the handler, writing the answer.
  void Working(int sock);

 private:
  std::mutex mutex;
  std::size_t capacity;
  std::map<int, std::optional<Clock::time_point>> open;  // since when its client has owed a request; empty while busy
};
