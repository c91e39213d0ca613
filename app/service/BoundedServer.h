// An HTTP server for the local services that slow or idle clients cannot tie up: each request must arrive in full
// within a time limit and its answer be taken within another, and at most a fixed number of connections are open,
// each with a worker of its own.
#pragma once
#include <httplib.h>

#include <chrono>
#include <string>

#include "ConnectionTable.h"

class BoundedServer : public httplib::Server {
 public:
  static constexpr std::chrono::seconds requestTime{2};
  static constexpr std::size_t openConnections = 64;
  static constexpr std::size_t maxRequestBytes = 64 * 1024;

  BoundedServer();

  // Listens on `host`:`port` (0 picks a free port), prints "listening on HOST:PORT" and serves until stopped;
  // the exit status. `name` starts the error line when it cannot listen.
  int Run(const std::string& name, const std::string& host, int port);

 private:
  bool process_and_close_socket(socket_t sock) override;

  ConnectionTable connections{openConnections};
};
