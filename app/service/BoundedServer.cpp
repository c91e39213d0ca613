#include "BoundedServer.h"

#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <iostream>

#include "RequestStream.h"

namespace {
// Workers beyond the open connections run the admission of a new one while a cut-off one winds down.
constexpr std::size_t kSpareWorkers = 16;
constexpr std::chrono::seconds kWriteTime{5};
constexpr std::size_t kRequestsPerConnection = 5;
}  // namespace

BoundedServer::BoundedServer() {
  new_task_queue = [] { return new httplib::ThreadPool(openConnections + kSpareWorkers); };
  set_payload_max_length(maxRequestBytes);
  set_keep_alive_max_count(kRequestsPerConnection);
  set_keep_alive_timeout(requestTime.count());  // what the replies announce; the request deadline enforces it
}

int BoundedServer::Run(const std::string& name, const std::string& host, int port) {
  int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
  if (bound < 0) {
    std::cerr << fmt::format("{}: cannot listen on {}:{}\n", name, host, port);
    return 1;
  }
  // httplib listens with a backlog of 5: a burst of connections beyond it would wait a second for the client's
  // retry. Listening again on Linux only changes the backlog.
  ::listen(svr_sock_, SOMAXCONN);
  std::cout << fmt::format("listening on {}:{}", host, bound) << std::endl;
  return listen_after_bind() ? 0 : 1;
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
  bool served = false;
  if (connections.Admit(sock)) {
    RequestStream stream(sock, connections, requestTime, kWriteTime);
    for (std::size_t n = 1; n <= kRequestsPerConnection; ++n) {
      stream.AwaitRequest();
      bool clientClosed = false;
      served = process_request(stream, n == kRequestsPerConnection, clientClosed, nullptr);
      if (!served || clientClosed) break;
    }
    connections.Release(sock);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}
