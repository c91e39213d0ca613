// Enumerations in content files are written by member name; an unknown name lists the valid ones.
// An enumeration opts in with its name table and one codec line:
//   template <> struct content::EnumNames<E> { static constexpr std::array<std::string_view, N> value{...}; };
//   template <> struct engine::FieldCodec<E> : content::NamedEnumCodec<E> {};
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/content/FieldCodec.h"

namespace content {

// Member names of an enumeration whose values run 0..N-1 in declared order.
template <class E>
struct EnumNames;

template <class E>
std::string_view NameOf(E value) {
  const auto& names = EnumNames<E>::value;
  auto i = static_cast<size_t>(value);
  return i < names.size() ? names[i] : std::string_view("?");
}

template <class E>
struct NamedEnumCodec {
  static void Read(const engine::Json& j, E& out, const engine::LoadContext& ctx, const std::string& path) {
    engine::detail::Expect(j.is_string(), j, "a member name", ctx, path);
    const auto& name = j.get_ref<const std::string&>();
    const auto& names = EnumNames<E>::value;
    std::string valid;
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) {
        out = static_cast<E>(i);
        return;
      }
      valid += (i ? ", " : "") + std::string(names[i]);
    }
    ctx.Fail(path, "unknown name \"" + name + "\"; valid: " + valid);
  }
};

}  // namespace content
