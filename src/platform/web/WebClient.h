// Web requests over libcurl's multi interface, completed by Poll() on the frame loop (no threads of ours).
#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/WebRequest.h"

namespace engine {

class WebClient {
 public:
  static constexpr std::size_t maxReplyBytes = 1 << 20;

  // Every request fails once `timeLimit` has passed since it was posted.
  explicit WebClient(std::chrono::milliseconds timeLimit = std::chrono::seconds(30));
  // Requests still in flight are finished with an error.
  ~WebClient();
  // The client made last, while it lives; null once it is gone.
  static WebClient* Current();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // An HTML form post (form-encoded body) of `fields` in order.
  std::shared_ptr<WebRequest> PostForm(const std::string& url,
                                       const std::vector<std::pair<std::string, std::string>>& fields);
  // Advances every transfer and completes the finished ones; once per frame.
  void Poll();
  // Blocks until a transfer has something to do or `limit` has passed; returns at once when idle.
  void Wait(std::chrono::milliseconds limit);
  std::size_t InFlight() const { return transfers.size(); }

 private:
  struct Transfer;
  std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) const;
  void Complete(void* easy, int code);

  std::chrono::milliseconds timeLimit;
  void* multi;  // CURLM*, kept out of this header
  std::map<void*, std::unique_ptr<Transfer>> transfers;
};

}  // namespace engine
