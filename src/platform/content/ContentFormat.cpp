/*
 * Turns a content file's JSON into its canonical text in two stages. Format matches the file's
 * path below the assets folder against the patterns in Kinds, and the canonicaliser it finds
 * validates the JSON and rebuilds it with ordered keys. Print then lays out the result without
 * knowing what the values mean. Component classes and further kinds come from process-wide
 * registries, so they must be registered before Files or Format runs; otherwise files are passed
 * over or components are reported as unknown.
 */
#include "platform/content/ContentFormat.h"

#include <fnmatch.h>

#include "platform/content/ClassRegistry.h"
#include "platform/content/SceneLoader.h"
#include "platform/math/Quaternion.h"

namespace engine {
namespace {

constexpr size_t kWidth = 110;

OrderedJson Patch(const Json& o, const LoadContext& ctx, const std::string& at, bool keepDefaults);

// Scene and template objects, keys in the loader's order. A template's copy keeps every key it sets, even at a
// default, since each one overrides the template.
OrderedJson Object(const Json& o, const LoadContext& ctx, const std::string& at) {
  detail::Expect(o.is_object(), o, "an object", ctx, at);
  bool instance = o.contains("template");
  if (instance) ExpectKeys(o, SceneLoader::kInstanceKeys, ctx, at);
  else ExpectKeys(o, SceneLoader::kObjectKeys, ctx, at);
  OrderedJson out = OrderedJson::object();
  // A null counts as not set and is dropped here, before the string codec, which would reject it.
  for (const char* key : {"template", "name", "id", "parent"})
    if (o.contains(key) && !o[key].is_null()) out[key] = detail::CanonicalOf<std::string>(o[key], ctx, detail::Key(at, key));
  // Updating ordered JSON appends new keys at the end, so the transform, flags and components
  // follow the four keys above.
  out.update(Patch(o, ctx, at, instance));
  if (instance && o.contains("children")) {
    detail::Expect(o["children"].is_object(), o["children"], "an object of paths below the template's root", ctx, at + ".children");
    OrderedJson children = OrderedJson::object();
    // Json keeps object keys sorted, so the children come out in order of their paths, whatever
    // order the file had.
    for (auto it = o["children"].begin(); it != o["children"].end(); ++it) {
      std::string cat = at + ".children." + it.key();
      detail::Expect(it->is_object(), *it, "an object", ctx, cat);
      ExpectKeys(*it, SceneLoader::kChildKeys, ctx, cat);
      children[it.key()] = Patch(*it, ctx, cat, true);
    }
    out["children"] = std::move(children);
  }
  return out;
}

template <class T>
void Put(OrderedJson& out, const Json& o, const char* key, const LoadContext& ctx, const std::string& at, bool keepDefaults,
         const T& fallback) {
  if (!o.contains(key)) return;
  OrderedJson v = detail::CanonicalOf<T>(o[key], ctx, detail::Key(at, key));
  // Both sides are in canonical form, so different spellings of a default compare equal. A
  // rotation of [0, 0, 0, 1] reads as the identity, is written as Euler angles like the fallback,
  // and is left out.
  if (keepDefaults || v != FieldCodec<T>::Write(fallback)) out[key] = std::move(v);
}

// Transform, flags and components of an object or of an object below a copy's root.
OrderedJson Patch(const Json& o, const LoadContext& ctx, const std::string& at, bool keepDefaults) {
  OrderedJson out = OrderedJson::object();
  Put<std::string>(out, o, "tag", ctx, at, keepDefaults, "Untagged");
  Put<bool>(out, o, "active", ctx, at, keepDefaults, true);
  Put<Vector3>(out, o, "position", ctx, at, keepDefaults, Vector3());
  Put<Quaternion>(out, o, "rotation", ctx, at, keepDefaults, Quaternion::Identity());
  Put<Vector3>(out, o, "scale", ctx, at, keepDefaults, Vector3(1, 1, 1));
  if (!o.contains("components")) return out;
  const Json& comps = o["components"];
  detail::Expect(comps.is_array(), comps, "an array of components", ctx, at + ".components");
  OrderedJson list = OrderedJson::array();
  for (size_t k = 0; k < comps.size(); ++k) {
    std::string cat = detail::Index(at + ".components", k);
    // The tests run left to right: the type is looked up only in an object that has one, and the
    // lines below may then read it as a string.
    detail::Expect(comps[k].is_object() && comps[k].contains("type") && comps[k]["type"].is_string(), comps[k],
                   "a component with a \"type\"", ctx, cat);
    const ClassRegistry::Entry* entry = ClassRegistry::Get().Find(comps[k]["type"].get<std::string>());
    if (!entry) ctx.Fail(cat + ".type", "unknown component \"" + comps[k]["type"].get<std::string>() + "\"");
    list.push_back(entry->canonical(comps[k], ctx, cat, keepDefaults));
  }
  // On a template's copy an empty list is still a key that was set, so it stays; on a plain object
  // it says the same as no list.
  if (keepDefaults || !list.empty()) out["components"] = std::move(list);
  return out;
}

OrderedJson ObjectList(const Json& file, const LoadContext& ctx) {
  detail::Expect(file.is_object() && file.contains("objects") && file["objects"].is_array(), file,
                 "an object with an \"objects\" array", ctx, "");
  ExpectKeys(file, {"objects"}, ctx, "");
  OrderedJson objects = OrderedJson::array();
  for (size_t i = 0; i < file["objects"].size(); ++i) objects.push_back(Object(file["objects"][i], ctx, detail::Index("objects", i)));
  return {{"objects", std::move(objects)}};
}

OrderedJson BuildFile(const Json& file, const LoadContext& ctx) {
  detail::Expect(file.is_object(), file, "an object", ctx, "");
  ExpectKeys(file, {"scenes"}, ctx, "");
  OrderedJson out = OrderedJson::object();
  // The list of scenes is optional: without it the canonical form is an empty object. Its order is
  // kept.
  if (file.contains("scenes")) out["scenes"] = detail::CanonicalOf<std::vector<std::string>>(file["scenes"], ctx, "scenes");
  return out;
}

std::string Scalar(const OrderedJson& v) { return v.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

std::string Inline(const OrderedJson& v) {
  if (!v.is_structured()) return Scalar(v);
  std::string out;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!out.empty()) out += ", ";
    if (v.is_object()) out += Scalar(it.key()) + ": ";
    out += Inline(*it);
  }
  return v.is_object() ? "{" + out + "}" : "[" + out + "]";
}

// Width on screen: one column per character, not per byte of UTF-8.
size_t Columns(const std::string& text) {
  // UTF-8 continuation bytes have the top bits 10 and are not counted: an é, stored as C3 A9, adds
  // one column, not two.
  return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

bool AllScalars(const OrderedJson& v) {
  for (const auto& e : v)
    if (e.is_structured()) return false;
  return true;
}

// `column` is where the value starts on its line.
std::string Render(const OrderedJson& v, size_t indent, size_t column) {
  std::string flat = Inline(v);
  // A list of scalars stays on one line even past the width; only objects and arrays holding
  // objects or arrays are opened. The closing bracket is already part of the flat text that is
  // measured.
  if (!v.is_structured() || v.empty() || (v.is_array() && AllScalars(v)) || column + Columns(flat) <= kWidth) return flat;
  std::string pad(indent + 2, ' ');
  std::string out = v.is_object() ? "{\n" : "[\n";
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it != v.begin()) out += ",\n";
    std::string head = pad + (v.is_object() ? Scalar(it.key()) + ": " : "");
    // Each entry is measured afresh from the end of its own head. At indent 2 the head of
    // "position" takes 4 + 10 + 2 = 16 columns, which leaves 94 for a value on the same line.
    out += head + Render(*it, indent + 2, Columns(head));
  }
  return out + "\n" + std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

}  // namespace

std::map<std::string, ContentFormat::Canonicaliser>& ContentFormat::Kinds() {
  // Created on first use, so a kind can be added at any point of start-up. Map nodes do not move,
  // so a pointer returned by KindOf survives later additions.
  static std::map<std::string, Canonicaliser> kinds = {
      {"build.json", BuildFile}, {"scenes/*.json", ObjectList}, {"templates/*.json", ObjectList}};
  return kinds;
}

// Adding a pattern that is already known replaces its canonicaliser.
void ContentFormat::AddKind(const std::string& pattern, Canonicaliser canonical) { Kinds()[pattern] = std::move(canonical); }

const ContentFormat::Canonicaliser* ContentFormat::KindOf(const std::string& relative) {
  // Patterns are tried in their sorted order, not in the order they were added, and the first
  // match wins; overlapping patterns need care.
  for (const auto& [pattern, canonical] : Kinds())
    if (fnmatch(pattern.c_str(), relative.c_str(), 0) == 0) return &canonical;
  return nullptr;
}

std::vector<std::filesystem::path> ContentFormat::Files(const std::filesystem::path& assetsDir) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(assetsDir))
    if (e.is_regular_file() && KindOf(e.path().lexically_relative(assetsDir).generic_string())) files.push_back(e.path());
  // Directory iteration has no fixed order, so sorting is what makes the result the same on each
  // run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string ContentFormat::Format(const std::filesystem::path& file, const std::filesystem::path& assetsDir) {
  auto [json, ctx] = ReadJsonFile(file, assetsDir);
  // The relative path is worked out from the text of both paths, without the disk, so they must be
  // given in the same form: both absolute or both relative.
  const Canonicaliser* kind = KindOf(file.lexically_relative(assetsDir).generic_string());
  if (!kind) ctx.Fail("", "no kind of content file has this path");
  return Print((*kind)(json, ctx));
}

std::string ContentFormat::Print(const OrderedJson& value) { return Render(value, 0, 0) + "\n"; }

}  // namespace engine
