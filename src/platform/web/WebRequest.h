// One web request's outcome: the reply text, or a non-empty error description, once done.
#pragma once
#include <string>

namespace engine {

class WebRequest {
 public:
  bool IsDone() const { return done; }
  // Empty on success.
  const std::string& Error() const { return error; }
  // The reply body.
  const std::string& Text() const { return text; }

 private:
  friend class WebClient;
  void Succeed(std::string body);
  void Fail(std::string description);

  bool done = false;
  std::string error;
  std::string text;
};

}  // namespace engine
