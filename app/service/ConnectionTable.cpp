/*
 * Tracks under one mutex which workers wait on their clients and which are busy, so that Admit can
 * pick whom to cut off when the table is full.
 */
#include "ConnectionTable.h"

#include <sys/socket.h>

#include <algorithm>

bool ConnectionTable::Admit(int sock) {
  std::lock_guard lock(mutex);
  if (open.size() >= capacity) {
    // Waiting entries order before busy ones, and earlier times before later: of busy, since 5 and
    // since 3 it picks since 3. A busy result means all are busy.
    auto owedLongest = std::ranges::min_element(open, [](const auto& a, const auto& b) {
      return a.second && (!b.second || *a.second < *b.second);
    });
    if (!owedLongest->second) return false;
    // Its worker sees the end of the stream at once and winds down on its own.
    shutdown(owedLongest->first, SHUT_RDWR);
    open.erase(owedLongest);
  }
  open[sock] = std::nullopt;
  return true;
}

void ConnectionTable::Release(int sock) {
  std::lock_guard lock(mutex);
  open.erase(sock);
}

void ConnectionTable::Waiting(int sock, Clock::time_point since) {
  std::lock_guard lock(mutex);
  // A socket that was cut off is no longer in the table, and its worker must not put it back.
  if (auto it = open.find(sock); it != open.end()) it->second = since;
}

void ConnectionTable::Working(int sock) {
  std::lock_guard lock(mutex);
  if (auto it = open.find(sock); it != open.end()) it->second.reset();
}
