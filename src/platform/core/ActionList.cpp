/*
 * Turns a JSON array of bound calls into the closures an ActionList runs. Read checks each entry,
 * resolves its target, then the component through the class registry, and adds one closure per
 * entry in array order. Canonical checks only the shape and key names and rewrites the keys in a
 * fixed order. Code after a failed check relies on ctx.Fail not returning.
 */
#include "platform/core/ActionList.h"

#include <algorithm>

#include "platform/content/ClassRegistry.h"

namespace engine {
namespace {

// Showing and hiding an object is the one operation bound on the object itself.
std::function<void()> BindSetActive(GameObject& target, const Json& call, const LoadContext& ctx, const std::string& at) {
  if (call["method"] != "SetActive") ctx.Fail(at + ".method", "an object offers only \"SetActive\"");
  if (!call.contains("arg") || !call["arg"].is_boolean()) ctx.Fail(at + ".arg", "SetActive takes true or false");
  bool show = call["arg"].get<bool>();
  // Holding a Ref instead of a raw pointer lets the closure notice at call time that the target is
  // gone, and then do nothing.
  Ref<GameObject> ref(&target);
  return [ref, show] {
    if (GameObject* go = ref.Get()) go->SetActive(show);
  };
}

const char* const kCallKeys[] = {"target", "component", "method", "arg"};

// Rejects keys outside kCallKeys, so a misspelled "args" fails instead of being ignored; missing
// keys pass here.
void ExpectCall(const Json& call, const LoadContext& ctx, const std::string& at) {
  detail::Expect(call.is_object(), call, "a bound call", ctx, at);
  for (auto it = call.begin(); it != call.end(); ++it)
    if (std::find(std::begin(kCallKeys), std::end(kCallKeys), it.key()) == std::end(kCallKeys))
      ctx.Fail(at + "." + it.key(), "unknown field");
}

}  // namespace

OrderedJson FieldCodec<ActionList>::Canonical(const Json& j, const LoadContext& ctx, const std::string& path) {
  detail::Expect(j.is_array(), j, "an array of bound calls", ctx, path);
  OrderedJson out = OrderedJson::array();
  for (size_t i = 0; i < j.size(); ++i) {
    ExpectCall(j[i], ctx, detail::Index(path, i));
    OrderedJson call = OrderedJson::object();
    // Keys come out in kCallKeys order whatever the input order: method, target becomes target,
    // method. Absent keys are skipped.
    for (const char* key : kCallKeys)
      if (j[i].contains(key)) call[key] = j[i][key];
    out.push_back(std::move(call));
  }
  return out;
}

void FieldCodec<ActionList>::Read(const Json& j, ActionList& out, const LoadContext& ctx, const std::string& path) {
  detail::Expect(j.is_array(), j, "an array of bound calls", ctx, path);
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = path + "[" + std::to_string(i) + "]";
    const Json& call = j[i];
    ExpectCall(call, ctx, at);
    for (const char* key : {"target", "component", "method"})
      if (!call.contains(key) || !call[key].is_string()) ctx.Fail(at + "." + key, "missing text");
    GameObject* target = FieldCodec<Ref<GameObject>>::Find(call["target"], ctx, at + ".target");
    std::string cls = call["component"].get<std::string>();
    // Handled before the registry lookup, because the object itself is not one of its components.
    if (cls == "GameObject") {
      out.Add(BindSetActive(*target, call, ctx, at));
      continue;
    }
    const ClassRegistry::Entry* entry = ClassRegistry::Get().Find(cls);
    if (!entry) ctx.Fail(at + ".component", "unknown component \"" + cls + "\"");
    Component* comp = entry->find(*target);
    if (!comp) ctx.Fail(at + ".component", "object \"" + call["target"].get<std::string>() + "\" has no " + cls);
    // An absent arg reaches the binder as null, which keeps it distinct from a given value.
    const Json* arg = call.contains("arg") ? &call["arg"] : nullptr;
    out.Add(entry->bind(*comp, call["method"].get<std::string>(), arg, ctx, at));
  }
}

}  // namespace engine
