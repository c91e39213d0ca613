// Reads one field value of a content file into its C++ member, by the member's type.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/math/Color.h"
#include "platform/content/LoadContext.h"
#include "platform/math/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;
using Json = nlohmann::json;

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
inline void Expect(bool ok, const Json& j, const char* want, const LoadContext& ctx, const std::string& path) {
  if (!ok) ctx.Fail(path, std::string("expected ") + want + ", found " + j.type_name());
}
template <size_t N>
std::array<float, N> Floats(const Json& j, const LoadContext& ctx, const std::string& path) {
  Expect(j.is_array() && j.size() == N, j, ("an array of " + std::to_string(N) + " numbers").c_str(), ctx, path);
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) {
    Expect(j[i].is_number(), j[i], "a number", ctx, path + "[" + std::to_string(i) + "]");
    out[i] = j[i].get<float>();
  }
  return out;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_boolean(), j, "true or false", ctx, path);
    out = j.get<bool>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_number_integer(), j, "an integer", ctx, path);
    auto v = j.get<long long>();
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) || v > static_cast<long long>(std::numeric_limits<T>::max()))
      ctx.Fail(path, "integer " + std::to_string(v) + " out of range");
    out = static_cast<T>(v);
  }
};

// Enumerations are stored as their integer values.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const Json& j, T& out, const LoadContext& ctx, const std::string& path) {
    std::underlying_type_t<T> v{};
    FieldCodec<std::underlying_type_t<T>>::Read(j, v, ctx, path);
    out = static_cast<T>(v);
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_number(), j, "a number", ctx, path);
    out = j.get<T>();
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_string(), j, "a text", ctx, path);
    out = j.get<std::string>();
  }
};

template <>
struct FieldCodec<Vector2> {
  static void Read(const Json& j, Vector2& out, const LoadContext& ctx, const std::string& path) {
    auto f = detail::Floats<2>(j, ctx, path);
    out = {f[0], f[1]};
  }
};

template <>
struct FieldCodec<Vector3> {
  static void Read(const Json& j, Vector3& out, const LoadContext& ctx, const std::string& path) {
    auto f = detail::Floats<3>(j, ctx, path);
    out = {f[0], f[1], f[2]};
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static void Read(const Json& j, Quaternion& out, const LoadContext& ctx, const std::string& path) {
    auto f = detail::Floats<3>(j, ctx, path);
    out = Quaternion::Euler(f[0], f[1], f[2]);
  }
};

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
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_array(), j, "an array", ctx, path);
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], ctx, path + "[" + std::to_string(i) + "]");
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static void Read(const Json& j, std::array<T, N>& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_array() && j.size() <= N, j, ("an array of at most " + std::to_string(N)).c_str(), ctx, path);
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], ctx, path + "[" + std::to_string(i) + "]");
  }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
  static void Read(const Json& j, std::map<std::string, V>& out, const LoadContext& ctx, const std::string& path) {
    detail::Expect(j.is_object(), j, "an object", ctx, path);
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<V>::Read(it.value(), out[it.key()], ctx, path + "." + it.key());
  }
};

// An object of the same file, by id; null leaves the reference empty.
template <>
struct FieldCodec<Ref<GameObject>> {
  static GameObject* Find(const Json& j, const LoadContext& ctx, const std::string& path) {
    if (j.is_null()) return nullptr;
    detail::Expect(j.is_string(), j, "an object id", ctx, path);
    GameObject* go = ctx.findObject ? ctx.findObject(j.get<std::string>()) : nullptr;
    if (!go) ctx.Fail(path, "no object with id \"" + j.get<std::string>() + "\"");
    return go;
  }
  static void Read(const Json& j, Ref<GameObject>& out, const LoadContext& ctx, const std::string& path) {
    out = Find(j, ctx, path);
  }
};

// The name content uses for a component class (its registered name), for error messages.
std::string ClassNameOf(const std::type_info& type);

// A component of an object of the same file: the object's first component of that type.
template <class C>
  requires(!std::is_same_v<C, GameObject>)
struct FieldCodec<Ref<C>> {
  static void Read(const Json& j, Ref<C>& out, const LoadContext& ctx, const std::string& path);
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
  if (!c) ctx.Fail(path, "object \"" + j.get<std::string>() + "\" has no " + ClassNameOf(typeid(C)) + " component");
  out = c;
}
