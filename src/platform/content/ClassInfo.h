// The field list and operation list of one class: written once, used to load, validate and bind.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/content/FieldCodec.h"

namespace engine {

// The argument a bound control passes to an operation.
using BoundArg = std::variant<std::monostate, int, float, std::string>;

template <class T>
class ClassInfo {
 public:
  struct FieldEntry {
    std::string name;
    std::function<void(T&, const Json&, const LoadContext&, const std::string&)> read;
  };
  struct MethodEntry {
    std::string name;
    size_t argIndex;  // which BoundArg alternative it takes
    std::function<void(T&, const BoundArg&)> call;
  };

  template <class M, class B>
    requires std::is_base_of_v<B, T>
  ClassInfo& Field(std::string name, M B::*member) {
    fields.push_back({std::move(name), [member](T& obj, const Json& j, const LoadContext& ctx, const std::string& path) {
                        FieldCodec<M>::Read(j, obj.*member, ctx, path);
                      }});
    return *this;
  }
  ClassInfo& Method(std::string name, void (T::*fn)()) {
    methods.push_back({std::move(name), 0, [fn](T& o, const BoundArg&) { (o.*fn)(); }});
    return *this;
  }
  ClassInfo& Method(std::string name, void (T::*fn)(int)) {
    methods.push_back({std::move(name), 1, [fn](T& o, const BoundArg& a) { (o.*fn)(std::get<int>(a)); }});
    return *this;
  }
  ClassInfo& Method(std::string name, void (T::*fn)(float)) {
    methods.push_back({std::move(name), 2, [fn](T& o, const BoundArg& a) { (o.*fn)(std::get<float>(a)); }});
    return *this;
  }
  ClassInfo& Method(std::string name, void (T::*fn)(const std::string&)) {
    methods.push_back({std::move(name), 3, [fn](T& o, const BoundArg& a) { (o.*fn)(std::get<std::string>(a)); }});
    return *this;
  }
  ClassInfo& Method(std::string name, void (T::*fn)(std::string)) {
    methods.push_back({std::move(name), 3, [fn](T& o, const BoundArg& a) { (o.*fn)(std::get<std::string>(a)); }});
    return *this;
  }

  // Reads every field present in `j`; an unknown field is an error, an absent one keeps its default.
  void Read(T& obj, const Json& j, const LoadContext& ctx, const std::string& path, const std::string& skip = "") const {
    detail::Expect(j.is_object(), j, "an object", ctx, path);
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == skip) continue;
      const FieldEntry* f = FindField(it.key());
      if (!f) ctx.Fail(path + "." + it.key(), "unknown field");
      f->read(obj, it.value(), ctx, path + "." + it.key());
    }
  }
  const FieldEntry* FindField(const std::string& name) const {
    for (auto& f : fields)
      if (f.name == name) return &f;
    return nullptr;
  }
  const MethodEntry* FindMethod(const std::string& name) const {
    for (auto& m : methods)
      if (m.name == name) return &m;
    return nullptr;
  }
  const std::vector<FieldEntry>& Fields() const { return fields; }

  // The one list of a described class, built on first use from its static Describe.
  static const ClassInfo& Of() {
    static const ClassInfo info = [] {
      ClassInfo c;
      T::Describe(c);
      return c;
    }();
    return info;
  }

 private:
  std::vector<FieldEntry> fields;
  std::vector<MethodEntry> methods;
};

// A plain record with a field list reads as a JSON object.
template <class T>
  requires requires(ClassInfo<T>& c) { T::Describe(c); }
struct FieldCodec<T> {
  static void Read(const Json& j, T& out, const LoadContext& ctx, const std::string& path) {
    ClassInfo<T>::Of().Read(out, j, ctx, path);
  }
};

std::pair<Json, LoadContext> ReadJsonFile(const std::filesystem::path& file, const std::filesystem::path& assetsDir);

// Data assets (records with a field list) load from their own JSON file.
template <class A>
  requires requires(ClassInfo<A>& c) { A::Describe(c); }
struct AssetLoader<A> {
  static std::shared_ptr<const A> Load(const std::filesystem::path& file, const LoadContext& outer, const std::string&) {
    auto [json, ctx] = ReadJsonFile(file, outer.assetsDir);
    auto asset = std::make_shared<A>();
    ClassInfo<A>::Of().Read(*asset, json, ctx, "");
    return asset;
  }
};

}  // namespace engine
