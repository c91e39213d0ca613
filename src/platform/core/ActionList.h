// Calls bound in content to a control: each names an object, one of its components and an operation.
#pragma once
#include <functional>
#include <vector>

#include "platform/content/FieldCodec.h"

namespace engine {

class ActionList {
 public:
  void Add(std::function<void()> call) { calls.push_back(std::move(call)); }
  void Invoke() const {
    auto snapshot = calls;
    for (auto& c : snapshot) c();
  }
  size_t Count() const { return calls.size(); }

 private:
  std::vector<std::function<void()>> calls;
};

// [{"target": "<object id>", "component": "<class>", "method": "<operation>", "arg": <int|number|text>}]
template <>
struct FieldCodec<ActionList> {
  static void Read(const Json& j, ActionList& out, const LoadContext& ctx, const std::string& path);
  static OrderedJson Canonical(const Json& j, const LoadContext& ctx, const std::string& path);
};

}  // namespace engine
