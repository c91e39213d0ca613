/*
 * Feeds httplib one socket through a buffer and turns its reads and writes into polls against
 * deadlines. AwaitRequest must come before each request: it sets the read deadline, and the first
 * write after it sets the answer's. While a read waits, the table lists the socket as waiting, so
 * Admit may shut it down; the read then meets the end of the stream.
 */
#include "RequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

template <class Name>
void Address(int sock, Name name, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  ip.clear();
  port = 0;
  if (name(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    auto& in = reinterpret_cast<sockaddr_in&>(address);
    inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
    port = ntohs(in.sin_port);
  } else if (address.ss_family == AF_INET6) {
    auto& in6 = reinterpret_cast<sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
    port = ntohs(in6.sin6_port);
  }
  ip = text;
}

}  // namespace

// The buffer is left alone, so bytes of a next request that came along with the last one are kept.
void RequestStream::AwaitRequest() {
  requested = Clock::now();
  deadline = requested + requestTime;
  answering = false;
}

bool RequestStream::Ready(short events, Clock::time_point until) const {
  for (;;) {
    // Rounding up keeps the last part of a millisecond from ending the wait early. A passed
    // deadline is raised to 0, because poll takes a negative timeout as endless. After an
    // interrupting signal the time left is worked out anew.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd p{sock, events, 0};
    int n = poll(&p, 1, static_cast<int>(std::max<decltype(left)>(left, 0)));
    if (n >= 0 || errno != EINTR) return n > 0;
  }
}

// Only while the worker waits on the client may a newcomer cut it off: never in the middle of an answer.
bool RequestStream::WaitForClient() const {
  table.Waiting(sock, requested);
  bool ready = Ready(POLLIN, deadline);
  table.Working(sock);
  return ready;
}

bool RequestStream::is_readable() const { return begin < end || WaitForClient(); }

bool RequestStream::is_writable() const {
  return Ready(POLLOUT, answering ? answerDeadline : Clock::now() + writeTime);
}

ssize_t RequestStream::read(char* ptr, size_t size) {
  if (begin == end) {
    if (!is_readable()) return -1;
    ssize_t n = recv(sock, buffer.data(), buffer.size(), 0);
    if (n <= 0) return n;
    begin = 0;
    end = static_cast<std::size_t>(n);
  }
  std::size_t n = std::min(size, end - begin);
  std::memcpy(ptr, buffer.data() + begin, n);
  begin += n;
  return static_cast<ssize_t>(n);
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
  // Only the first write sets the deadline, so all pieces of an answer share it, and time spent in
  // the handler does not count.
  if (!answering) answerDeadline = Clock::now() + writeTime;
  answering = true;
  if (!is_writable()) return -1;
  // The flag turns a write to a closed connection into an error instead of a signal that would end
  // the process.
  return send(sock, ptr, size, MSG_NOSIGNAL);
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const { Address(sock, getpeername, ip, port); }

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const { Address(sock, getsockname, ip, port); }
