// Enumerations in content files are written by member name; an unknown name lists the valid ones.
// An enumeration opts in with its name table and one codec line:
//   template <> struct content::EnumNames<E> { static constexpr std::pair<E, const char*> values[] = {...}; };
//   template <> struct engine::FieldCodec<E> : content::NamedEnumCodec<E> {};
#pragma once
#include <string>
#include <utility>

#include "platform/content/FieldCodec.h"

namespace content {

template <class E>
struct EnumNames;

// The name of a value, or "?" when the enumeration does not name it (the trace shows it).
template <class E>
const char* EnumName(E value) {
  for (const auto& [v, name] : EnumNames<E>::values)
    if (v == value) return name;
  return "?";
}

template <class E>
struct NamedEnumCodec {
  static void Read(const engine::Json& j, E& out, const engine::LoadContext& ctx, const std::string& path) {
    engine::detail::Expect(j.is_string(), j, "a member name", ctx, path);
    std::string valid;
    for (const auto& [v, name] : EnumNames<E>::values) {
      if (j.get_ref<const std::string&>() == name) {
        out = v;
        return;
      }
      valid += (valid.empty() ? "" : ", ") + std::string(name);
    }
    ctx.Fail(path, "unknown name \"" + j.get<std::string>() + "\"; valid: " + valid);
  }
};

}  // namespace content
