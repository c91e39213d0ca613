// The names of an enumeration's values, declared once beside it. Content names a value ("shape": "Plane")
// or gives its number; both are checked against this list ("unknown name "X"; valid: A, B, C"), and the
// canonical form writes the name:
//   template <>
//   struct engine::EnumNames<Shape> {
//     static constexpr std::pair<Shape, const char*> values[] = {{Shape::Box, "Box"}, {Shape::Plane, "Plane"}};
//   };
#pragma once
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

// The name of a value, or nullptr when the enumeration does not name it.
template <class E>
const char* EnumName(E value) {
  for (const auto& [v, name] : EnumNames<E>::values)
    if (v == value) return name;
  return nullptr;
}

// The value of a name, or `otherwise` when no value has it.
template <class E>
E EnumValue(std::string_view name, E otherwise) {
  for (const auto& [v, n] : EnumNames<E>::values)
    if (n == name) return v;
  return otherwise;
}

}  // namespace engine
