// One connection's socket as httplib reads and writes it, with a deadline for each request and each answer:
// reading or writing fails once it has passed, however the client paces its bytes (httplib's own timeouts start
// again with every byte).
#pragma once
#include <httplib.h>

#include <array>
#include <chrono>

#include "ConnectionTable.h"

class RequestStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  RequestStream(int sock, ConnectionTable& table, Clock::duration requestTime, Clock::duration writeTime)
      : sock(sock), table(table), requestTime(requestTime), writeTime(writeTime) {}

  // The next request must arrive in full within the request time from now, its answer then be taken within the
  // write time.
  void AwaitRequest();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return sock; }

 private:
  bool Ready(short events, Clock::time_point until) const;
  bool WaitForClient() const;

  int sock;
  ConnectionTable& table;
  Clock::duration requestTime, writeTime;
  Clock::time_point requested, deadline, answerDeadline;
  bool answering = false;
  // httplib reads a request a byte at a time.
  std::array<char, 4096> buffer;
  std::size_t begin = 0, end = 0;
};
