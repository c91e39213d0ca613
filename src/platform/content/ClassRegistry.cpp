/*
 * Holds the process-wide table of component classes, looked up by name to build and bind them or
 * by C++ type to name them in errors. ToArg turns the JSON argument of a bound control into the
 * alternative that the operation's argIndex asks for.
 */
#include "platform/content/ClassRegistry.h"

namespace engine {

ClassRegistry& ClassRegistry::Get() {
  static ClassRegistry registry;
  return registry;
}

const ClassRegistry::Entry* ClassRegistry::Find(const std::string& name) const {
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second;
}

std::string ClassRegistry::NameOf(const std::type_info& type) const {
  auto it = names.find(std::type_index(type));
  return it == names.end() ? std::string() : it->second;
}

std::string ClassNameOf(const std::type_info& type) {
  std::string name = ClassRegistry::Get().NameOf(type);
  return name.empty() ? "such" : name;
}

namespace {
template <class V>
BoundArg Read(const Json& arg, const LoadContext& ctx, const std::string& path) {
  // V decides which BoundArg alternative is filled, and the registered call later takes out
  // exactly that type with std::get.
  V value{};
  FieldCodec<V>::Read(arg, value, ctx, path);
  return value;
}
}  // namespace

BoundArg ClassRegistry::ToArg(size_t index, const Json* arg, const LoadContext& ctx, const std::string& path) {
  static const char* names[] = {"no argument", "an integer", "a number", "a text"};
  // An integer such as 3 also passes as a number, but 3.0 does not pass as an integer. For indices
  // 1 to 3 a missing argument fails here, so the reads below can dereference it.
  bool ok = index == 0 ? (!arg || arg->is_null())
          : index == 1 ? (arg && arg->is_number_integer())
          : index == 2 ? (arg && arg->is_number())
                       : (arg && arg->is_string());
  if (!ok) ctx.Fail(path, std::string("the operation takes ") + names[index]);
  switch (index) {
    case 1: return Read<int>(*arg, ctx, path);
    case 2: return Read<float>(*arg, ctx, path);
    case 3: return Read<std::string>(*arg, ctx, path);
    default: return std::monostate{};
  }
}

}  // namespace engine
