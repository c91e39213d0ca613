// Reads one field value of a content file into its C++ member, by the member's type, and writes values in
// the canonical form a person edits (number lists for vectors, enumerations by name, floats in their
// shortest form).
//
// A codec has `Read(json, member, ctx, path)`; value types also have `Write(member)`, the form the
// canonical writer compares with a field's default; a codec may add `Canonical(json, ctx, path)` when the
// canonical form is not simply Write(Read(json)) (references, containers of them, rotations).
//
// Sections: helpers, scalars, enumerations, vectors and rotations, containers, references and assets.
#pragma once
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/EnumNames.h"
#include "platform/content/LoadContext.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;
using Json = nlohmann::json;
// Canonical output keeps fields in their declared order.
using OrderedJson = nlohmann::ordered_json;

template <class T, class Enable = void>
struct FieldCodec;

// ---- helpers ----------------------------------------------------------------------------------

namespace detail {
// The value at `key` of an object, or nullptr: one lookup where contains() and operator[] take two.
inline const Json* Member(const Json& o, const char* key) {
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}
inline void Expect(bool ok, const Json& j, const char* want, const LoadContext& ctx, const std::string& path) {
  if (!ok) ctx.Fail(path, std::string("expected ") + want + ", found " + j.type_name());
}
// Paths are made for every value read, so each is one allocation.
inline std::string Index(const std::string& path, size_t i) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
  std::string out;
  out.reserve(path.size() + (end - digits) + 2);
  out.append(path).append(1, '[').append(digits, end).append(1, ']');
  return out;
}
inline std::string Key(const std::string& path, const std::string& key) {
  if (path.empty()) return key;
  std::string out;
  out.reserve(path.size() + key.size() + 1);
  out.append(path).append(1, '.').append(key);
  return out;
}

// A float as JSON in its shortest form that reads back the same (0.1, not 0.10000000149011612);
// whole numbers as integers.
inline OrderedJson Number(double v) {
  if (std::abs(v) < 1e15 && v == std::trunc(v)) return static_cast<long long>(v);
  return v;
}
inline OrderedJson Number(float v) {
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  double shortest = 0;
  std::from_chars(buf, end, shortest);
  return Number(shortest);
}
template <size_t N>
OrderedJson Numbers(const std::array<float, N>& values) {
  OrderedJson out = OrderedJson::array();
  for (float v : values) out.push_back(Number(v));
  return out;
}

template <class T>
concept Writable = requires(const T& v) {
  { FieldCodec<T>::Write(v) } -> std::same_as<OrderedJson>;
};
template <class T>
concept HasCanonical = requires(const Json& j, const LoadContext& ctx, const std::string& p) {
  { FieldCodec<T>::Canonical(j, ctx, p) } -> std::same_as<OrderedJson>;
};

// The canonical form of one value: validated as the member would read it.
template <class T>
OrderedJson CanonicalOf(const Json& j, const LoadContext& ctx, const std::string& path) {
  if constexpr (HasCanonical<T>) {
    return FieldCodec<T>::Canonical(j, ctx, path);
  } else if constexpr (Writable<T> && std::is_default_constructible_v<T>) {
    T value{};
    FieldCodec<T>::Read(j, value, ctx, path);
    return FieldCodec<T>::Write(value);
  } else {
    return OrderedJson(j);
  }
}
}  // namespace detail

// ---- scalars ----------------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_boolean(), j, "true or false", ctx, path);
    out = j.get<bool>();
  }
  static OrderedJson Write(const bool& v) { return v; }
};

// Integers are range-checked for their type; past 2^63 the parser holds them unsigned, so both are read.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_number_integer(), j, "an integer", ctx, path);
    bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<unsigned long long>()) : std::in_range<T>(j.get<long long>());
    if (!fits)
      ctx.Fail(path, "integer " + j.dump() + " out of range " + std::to_string(std::numeric_limits<T>::min()) + ".." +
                         std::to_string(std::numeric_limits<T>::max()));
    out = j.is_number_unsigned() ? static_cast<T>(j.get<unsigned long long>()) : static_cast<T>(j.get<long long>());
  }
  static OrderedJson Write(const T& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_number(), j, "a number", ctx, path);
    double v = j.get<double>();
    if (std::abs(v) > std::numeric_limits<T>::max()) ctx.Fail(path, "number " + j.dump() + " out of range");
    out = static_cast<T>(v);
  }
  static OrderedJson Write(const T& v) { return detail::Number(v); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_string(), j, "a text", ctx, path);
    out = j.get<std::string>();
  }
  static OrderedJson Write(const std::string& v) { return v; }
};

// ---- enumerations -----------------------------------------------------------------------------

// Enumerations read by name or number, checked against their EnumNames.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static_assert(requires { EnumNames<T>::values; }, "an enumeration read from content names its values: specialise engine::EnumNames");
  using Underlying = std::underlying_type_t<T>;

  static void Read(const Json& j, T& out, const LoadContext& ctx, const std::string& path) {
    if (j.is_string()) {
      for (const auto& [v, name] : EnumNames<T>::values)
        if (j.get_ref<const std::string&>() == name) {
          out = v;
          return;
        }
      ctx.Fail(path, "unknown name " + j.dump() + "; valid: " + Valid(false));
    }
    detail::Expect(j.is_number_integer(), j, "a name or an integer", ctx, path);
    Underlying n{};
    FieldCodec<Underlying>::Read(j, n, ctx, path);
    for (const auto& [v, name] : EnumNames<T>::values)
      if (static_cast<Underlying>(v) == n) {
        out = v;
        return;
      }
    ctx.Fail(path, j.dump() + " is not a value; valid: " + Valid(true));
  }
  static OrderedJson Write(const T& v) {
    if (const char* name = EnumName(v)) return name;
    return static_cast<long long>(v);
  }

 private:
  static std::string Valid(bool numbers) {
    std::string list;
    for (const auto& [v, name] : EnumNames<T>::values) {
      if (!list.empty()) list += ", ";
      list += numbers ? std::to_string(static_cast<long long>(v)) + " (" + name + ")" : name;
    }
    return list;
  }
};

// ---- vectors and rotations --------------------------------------------------------------------

namespace detail {
// Vectors are the most common values of a scene: their element paths are made only for a fault.
template <size_t N>
std::array<float, N> Floats(const Json& j, const LoadContext& ctx, const std::string& path) {
  if (!j.is_array() || j.size() != N) Expect(false, j, ("an array of " + std::to_string(N) + " numbers").c_str(), ctx, path);
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) {
    const Json& e = j[i];
    if (e.is_number() && std::abs(e.get<double>()) <= std::numeric_limits<float>::max()) out[i] = static_cast<float>(e.get<double>());
    else FieldCodec<float>::Read(e, out[i], ctx, Index(path, i));
  }
  return out;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static void Read(const Json& j, Vector2& out, const LoadContext& ctx, const std::string& path) {
    auto f = detail::Floats<2>(j, ctx, path);
    out = {f[0], f[1]};
  }
  static OrderedJson Write(const Vector2& v) { return detail::Numbers<2>({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
  static void Read(const Json& j, Vector3& out, const LoadContext& ctx, const std::string& path) {
    auto f = detail::Floats<3>(j, ctx, path);
    out = {f[0], f[1], f[2]};
  }
  static OrderedJson Write(const Vector3& v) { return detail::Numbers<3>({v.x, v.y, v.z}); }
};

// Rotations are Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w] as records store them.
template <>
struct FieldCodec<Quaternion> {
  static void Read(const Json& j, Quaternion& out, const LoadContext& ctx, const std::string& path) {
    if (j.is_array() && j.size() == 4) {
      auto q = detail::Floats<4>(j, ctx, path);
      if (q[0] == 0 && q[1] == 0 && q[2] == 0 && q[3] == 0) ctx.Fail(path, "a rotation quaternion cannot be all zeros");
      out = Quaternion(q[0], q[1], q[2], q[3]).Normalized();
      return;
    }
    detail::Expect(j.is_array() && j.size() == 3, j, "Euler angles [x, y, z] or a quaternion [x, y, z, w]", ctx, path);
    auto f = detail::Floats<3>(j, ctx, path);
    out = Quaternion::Euler(f[0], f[1], f[2]);
  }
  static OrderedJson Write(const Quaternion& q) {
    Vector3 e = q.EulerAngles();
    return detail::Numbers<3>({e.x, e.y, e.z});
  }
  // Keeps the form the author chose; no rotation at all reads as the default.
  static OrderedJson Canonical(const Json& j, const LoadContext& ctx, const std::string& path) {
    Quaternion q;
    Read(j, q, ctx, path);
    if (q == Quaternion::Identity()) return Write(q);
    if (j.size() == 4) return detail::Numbers<4>(detail::Floats<4>(j, ctx, path));
    return detail::Numbers<3>(detail::Floats<3>(j, ctx, path));
  }
};

// Colours are [r, g, b] or [r, g, b, a]; the canonical form leaves out an alpha of 1.
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, const LoadContext& ctx, const std::string& path) {
    if (j.is_array() && j.size() == 3) {
      auto f = detail::Floats<3>(j, ctx, path);
      out = {f[0], f[1], f[2], 1};
      return;
    }
    auto f = detail::Floats<4>(j, ctx, path);
    out = {f[0], f[1], f[2], f[3]};
  }
  static OrderedJson Write(const Color& c) {
    return c.a == 1 ? detail::Numbers<3>({c.r, c.g, c.b}) : detail::Numbers<4>({c.r, c.g, c.b, c.a});
  }
};

// ---- containers -------------------------------------------------------------------------------

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_array(), j, "an array", ctx, path);
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], ctx, detail::Index(path, i));
  }
  static OrderedJson Write(const std::vector<T>& v)
    requires detail::Writable<T>
  {
    OrderedJson out = OrderedJson::array();
    for (const T& e : v) out.push_back(FieldCodec<T>::Write(e));
    return out;
  }
  static OrderedJson Canonical(const Json& j, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_array(), j, "an array", ctx, path);
    OrderedJson out = OrderedJson::array();
    for (size_t i = 0; i < j.size(); ++i) out.push_back(detail::CanonicalOf<T>(j[i], ctx, detail::Index(path, i)));
    return out;
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static void Read(const Json& j, std::array<T, N>& out, const LoadContext& ctx, const std::string& path) {
    if (!j.is_array() || j.size() > N) detail::Expect(false, j, ("an array of at most " + std::to_string(N)).c_str(), ctx, path);
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], ctx, detail::Index(path, i));
  }
  static OrderedJson Write(const std::array<T, N>& v)
    requires detail::Writable<T>
  {
    OrderedJson out = OrderedJson::array();
    for (const T& e : v) out.push_back(FieldCodec<T>::Write(e));
    return out;
  }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
  static void Read(const Json& j, std::map<std::string, V>& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_object(), j, "an object", ctx, path);
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<V>::Read(it.value(), out[it.key()], ctx, detail::Key(path, it.key()));
  }
  static OrderedJson Write(const std::map<std::string, V>& v)
    requires detail::Writable<V>
  {
    OrderedJson out = OrderedJson::object();
    for (const auto& [key, value] : v) out[key] = FieldCodec<V>::Write(value);
    return out;
  }
  static OrderedJson Canonical(const Json& j, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_object(), j, "an object", ctx, path);
    OrderedJson out = OrderedJson::object();
    for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = detail::CanonicalOf<V>(it.value(), ctx, detail::Key(path, it.key()));
    return out;
  }
};

// ---- references and assets --------------------------------------------------------------------
// These have no Write: a default never refers to anything, so the canonical writer leaves out an empty one.

// An object of the same file, by id; null leaves the reference empty.
template <>
struct FieldCodec<Ref<GameObject>> {
  static GameObject* Find(const Json& j, const LoadContext& ctx, const std::string& path) {
    if (j.is_null()) return nullptr;
    detail::Expect(j.is_string(), j, "an object id", ctx, path);
    GameObject* go = ctx.findObject ? ctx.findObject(j.get<std::string>()) : nullptr;
    if (!go) ctx.Fail(path, "no object with id " + j.dump());
    return go;
  }
  static void Read(const Json& j, Ref<GameObject>& out, const LoadContext& ctx, const std::string& path) {
    out = Find(j, ctx, path);
  }
  static OrderedJson Canonical(const Json& j, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_null() || j.is_string(), j, "an object id", ctx, path);
    return j;
  }
};

// The name content uses for a component class (its registered name), for error messages.
std::string ClassNameOf(const std::type_info& type);

// A component of an object of the same file: the object's first component of that type.
template <class C>
  requires(!std::is_same_v<C, GameObject>)
struct FieldCodec<Ref<C>> {
  static void Read(const Json& j, Ref<C>& out, const LoadContext& ctx, const std::string& path);
  static OrderedJson Canonical(const Json& j, const LoadContext& ctx, const std::string& path) {
    return FieldCodec<Ref<GameObject>>::Canonical(j, ctx, path);
  }
};

// An asset file, by path relative to the assets folder; null leaves it empty.
template <class A>
struct FieldCodec<std::shared_ptr<const A>> {
  static void Read(const Json& j, std::shared_ptr<const A>& out, const LoadContext& ctx, const std::string& path) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    detail::Expect(j.is_string(), j, "an asset path", ctx, path);
    out = AssetCache::Get<A>(j.get<std::string>(), ctx, path);
  }
  static OrderedJson Canonical(const Json& j, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_null() || j.is_string(), j, "an asset path", ctx, path);
    return j;
  }
};

}  // namespace engine

#include "platform/core/GameObject.h"

template <class C>
  requires(!std::is_same_v<C, engine::GameObject>)
void engine::FieldCodec<engine::Ref<C>>::Read(const Json& j, Ref<C>& out, const LoadContext& ctx, const std::string& path) {
  GameObject* go = FieldCodec<Ref<GameObject>>::Find(j, ctx, path);
  if (!go) {
    out = nullptr;
    return;
  }
  C* c = go->GetComponent<C>();
  if (!c) ctx.Fail(path, "object " + j.dump() + " has no " + ClassNameOf(typeid(C)) + " component");
  out = c;
}
