// One web request's outcome.
#include "platform/web/WebRequest.h"

#include <utility>

namespace engine {

void WebRequest::Succeed(std::string body) {
  text = std::move(body);
  done = true;
}

// An empty description gets a stock text, since an empty Error() is how callers recognise success.
void WebRequest::Fail(std::string description) {
  error = description.empty() ? "request failed" : std::move(description);
  done = true;
}

}  // namespace engine
