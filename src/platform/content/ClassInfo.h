// The field list and operation list of one class: written once, used to load, validate, bind and write
// the canonical form.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/content/FieldCodec.h"
#include "platform/content/JsonFile.h"

namespace engine {

// The argument a bound control passes to an operation.
using BoundArg = std::variant<std::monostate, int, float, std::string>;

template <class T>
class ClassInfo {
 public:
  struct FieldEntry {
    std::string name;
    std::function<void(T&, const Json&, const LoadContext&, const std::string&)> read;
    std::function<OrderedJson(const Json&, const LoadContext&, const std::string&)> canonical;
    // The member's value as written, or null for a reference, which has no written default.
    std::function<OrderedJson(const T&)> write;
  };
  struct MethodEntry {
    std::string name;
    size_t argIndex;  // which BoundArg alternative it takes
    std::function<void(T&, const BoundArg&)> call;
  };

  template <class M, class B>
    requires std::is_base_of_v<B, T>
  ClassInfo& Field(std::string name, M B::*member) {
    FieldEntry f{std::move(name),
                 [member](T& obj, const Json& j, const LoadContext& ctx, const std::string& path) {
                   FieldCodec<M>::Read(j, obj.*member, ctx, path);
                 },
                 &detail::CanonicalOf<M>, [member](const T& obj) -> OrderedJson {
                   if constexpr (detail::Writable<M>) return FieldCodec<M>::Write(obj.*member);
                   return nullptr;
                 }};
    fields.push_back(std::move(f));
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
      if (!f) ctx.Fail(detail::Key(path, it.key()), "unknown field");
      f->read(obj, it.value(), ctx, detail::Key(path, it.key()));
    }
  }
  // The canonical form of `j`: fields in their declared order, those at their default left out unless
  // `keepDefaults` (fields set on a template's copy override the template's values, whatever they are).
  OrderedJson Canonical(const Json& j, const LoadContext& ctx, const std::string& path, const std::string& skip = "",
                        bool keepDefaults = false) const {
    detail::Expect(j.is_object(), j, "an object", ctx, path);
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != skip && !FindField(it.key())) ctx.Fail(detail::Key(path, it.key()), "unknown field");
    OrderedJson out = OrderedJson::object();
    const auto& defaults = Defaults();
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldEntry& f = fields[i];
      if (!j.contains(f.name)) continue;
      OrderedJson v = f.canonical(j[f.name], ctx, detail::Key(path, f.name));
      if (keepDefaults || !IsDefault(v, defaults[i])) out[f.name] = std::move(v);
    }
    return out;
  }
  // Only the fields that differ from a fresh instance.
  OrderedJson Write(const T& obj) const {
    OrderedJson out = OrderedJson::object();
    const auto& defaults = Defaults();
    for (size_t i = 0; i < fields.size(); ++i)
      if (OrderedJson v = fields[i].write(obj); !IsDefault(v, defaults[i])) out[fields[i].name] = std::move(v);
    return out;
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
  // What each field of a fresh instance writes as.
  const std::vector<OrderedJson>& Defaults() const {
    if (defaults.size() != fields.size()) {
      T fresh{};
      defaults.clear();
      for (const auto& f : fields) defaults.push_back(f.write(fresh));
    }
    return defaults;
  }
  // A reference has no written default: empty (null, or an empty list of them) is its default.
  static bool IsDefault(const OrderedJson& v, const OrderedJson& def) {
    return v == def || (def.is_null() && (v.is_null() || (v.is_array() && v.empty())));
  }
  std::vector<FieldEntry> fields;
  mutable std::vector<OrderedJson> defaults;
  std::vector<MethodEntry> methods;
};

// A plain record with a field list reads as a JSON object.
template <class T>
  requires requires(ClassInfo<T>& c) { T::Describe(c); }
struct FieldCodec<T> {
  static void Read(const Json& j, T& out, const LoadContext& ctx, const std::string& path) {
    ClassInfo<T>::Of().Read(out, j, ctx, path);
  }
  static OrderedJson Write(const T& v) { return ClassInfo<T>::Of().Write(v); }
  static OrderedJson Canonical(const Json& j, const LoadContext& ctx, const std::string& path) {
    return ClassInfo<T>::Of().Canonical(j, ctx, path);
  }
};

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
