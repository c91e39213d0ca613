/*
 * Decodes a JSON object list into an ObjectPlan: transform values, tags and flags are copied out,
 * while component fields, templates and parents stay as pointers into the JSON. Of makes one entry
 * per list element and uses PatchOf for the entry's own object and for each child it changes. The
 * list must have built already, because lookups are used here without a check. The plan's ids are
 * left empty for the caller to fill.
 */
#include "platform/content/ObjectPlan.h"

namespace engine {
namespace {

using detail::Member;

// The same reads a first build makes, in its order, with nothing left to check.
ObjectPlan::Patch PatchOf(const Json& o, const std::string& at, std::string child) {
  ObjectPlan::Patch p;
  p.child = std::move(child);
  LoadContext none;
  if (const Json* j = Member(o, "position")) FieldCodec<Vector3>::Read(*j, p.position.emplace(), none, at);
  if (const Json* j = Member(o, "rotation")) FieldCodec<Quaternion>::Read(*j, p.rotation.emplace(), none, at);
  if (const Json* j = Member(o, "scale")) FieldCodec<Vector3>::Read(*j, p.scale.emplace(), none, at);
  if (const Json* j = Member(o, "tag")) p.tag = j->get<std::string>();
  if (const Json* j = Member(o, "active")) p.active = j->get<bool>();
  const Json* comps = Member(o, "components");
  for (size_t k = 0; comps && k < comps->size(); ++k) {
    const Json& c = (*comps)[k];
    std::string cat = detail::Index(at + ".components", k);
    // The entry is used unchecked below: the first build has already failed for a type the
    // registry does not know.
    ObjectPlan::Part part{ClassRegistry::Get().Find(c["type"].get<std::string>()), {}};
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "type") part.reads.push_back({part.entry->field(it.key()), &it.value(), detail::Key(cat, it.key())});
    p.parts.push_back(std::move(part));
  }
  return p;
}

}  // namespace

ObjectPlan ObjectPlan::Of(const Json& objects, const std::string& path) {
  ObjectPlan plan;
  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& o = objects[i];
    std::string at = detail::Index(path, i);
    Entry e;
    if (const Json* j = Member(o, "name")) e.name = j->get<std::string>();
    if (const Json* j = Member(o, "id")) e.id = j->get<std::string>();
    if (const Json* j = Member(o, "template")) e.tmpl = j, e.tmplPath = at + ".template";
    // A null parent counts as no parent, as it does in the first build.
    if (const Json* j = Member(o, "parent"); j && !j->is_null()) e.parent = j, e.parentPath = at + ".parent";
    // The empty child path marks the patch for the entry's own object.
    e.patches.push_back(PatchOf(o, at, ""));
    if (const Json* children = e.tmpl ? Member(o, "children") : nullptr)
      for (auto it = children->begin(); it != children->end(); ++it)
        e.patches.push_back(PatchOf(*it, at + ".children." + it.key(), it.key()));
    plan.entries.push_back(std::move(e));
  }
  return plan;
}

}  // namespace engine
