// Component classes that content may name: how to add one to an object, read its fields, bind its operations.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class ClassRegistry {
 public:
  using FieldReader = std::function<void(Component&, const Json&, const LoadContext&, const std::string&)>;
  struct Entry {
    std::string name;
    std::function<Component*(GameObject&)> add;
    std::function<Component*(const GameObject&)> find;
    FieldReader read;
    // The reader of one known field, found once for a build that replays a checked entry.
    std::function<FieldReader(const std::string& field)> field;
    // The component's entry in canonical form: its "type", then the fields not at their default (all given
    // fields when `keepDefaults`).
    std::function<OrderedJson(const Json&, const LoadContext&, const std::string&, bool keepDefaults)> canonical;
    // Returns a call for a bound control at `path` (its "method" and "arg"), or fails naming the field.
    std::function<std::function<void()>(Component&, const std::string& method, const Json* arg, const LoadContext&,
                                        const std::string& path)>
        bind;
  };

  static ClassRegistry& Get();

  template <class T>
  void Add(const std::string& name) {
    Entry e;
    e.name = name;
    e.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    e.find = [](const GameObject& go) -> Component* { return go.GetComponent<T>(); };
    e.read = [](Component& c, const Json& j, const LoadContext& ctx, const std::string& path) {
      ClassInfo<T>::Of().Read(static_cast<T&>(c), j, ctx, path, "type");
    };
    e.field = [](const std::string& field) -> FieldReader {
      const auto* f = ClassInfo<T>::Of().FindField(field);
      return [f](Component& c, const Json& j, const LoadContext& ctx, const std::string& path) {
        f->read(static_cast<T&>(c), j, ctx, path);
      };
    };
    e.canonical = [name](const Json& j, const LoadContext& ctx, const std::string& path, bool keepDefaults) {
      OrderedJson out = {{"type", name}};
      out.update(ClassInfo<T>::Of().Canonical(j, ctx, path, "type", keepDefaults));
      return out;
    };
    e.bind = [](Component& c, const std::string& method, const Json* arg, const LoadContext& ctx,
                const std::string& path) -> std::function<void()> {
      const auto* m = ClassInfo<T>::Of().FindMethod(method);
      if (!m) ctx.Fail(path + ".method", "no operation \"" + method + "\"");
      BoundArg value = ToArg(m->argIndex, arg, ctx, path + ".arg");
      Ref<T> target(static_cast<T*>(&c));
      auto call = m->call;
      return [target, call, value] {
        if (T* t = target.Get()) call(*t, value);
      };
    };
    entries[name] = std::move(e);
    names[std::type_index(typeid(T))] = name;
  }
  const Entry* Find(const std::string& name) const;
  // The registered name of a class, or an empty text.
  std::string NameOf(const std::type_info& type) const;

 private:
  static BoundArg ToArg(size_t index, const Json* arg, const LoadContext& ctx, const std::string& path);
  std::map<std::string, Entry> entries;
  std::map<std::type_index, std::string> names;
};

}  // namespace engine
