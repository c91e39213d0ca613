/*
 * Reads a content file's text and parses it, throwing a ContentError through LoadContext::Fail
 * when either step goes wrong. The first parse gives the JSON or just the fact that the text is
 * faulty; in that case the text is parsed again through ParsePath, which tracks the open objects
 * and arrays to name the place. ReadJsonFile chains the steps and returns the context too, so that
 * later faults are reported under the same file name.
 */
#include "platform/content/JsonFile.h"

#include <algorithm>
#include <vector>

#include "platform/content/AssetFiles.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Follows a failed parse to name the value it stopped in; only run once a parse has failed.
class ParsePath : public nlohmann::json_sax<Json> {
 public:
  std::string path, error;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(true); }
  bool key(string_t& k) override {
    levels.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Joins the open levels from the outside in: for {"objects":[{},{"name":tru they are key
    // "objects", count 1 and key "name", which gives ".objects[1].name" before the leading dot is
    // dropped.
    for (const Level& l : levels) path += l.object ? (l.key.empty() ? "" : "." + l.key) : "[" + std::to_string(l.count) + "]";
    if (path.starts_with(".")) path.erase(0, 1);
    // "[json.exception.parse_error.101] parse error at line 1, ..." without the library's tag.
    error = e.what();
    if (auto tag = error.find("] "); error.starts_with("[json.exception") && tag != std::string::npos) error.erase(0, tag + 2);
    return false;
  }

 private:
  struct Level {
    bool object;
    std::string key;
    size_t count = 0;
  };
  bool Value() {
    // Counts finished elements, so while an element is being read the count is its index.
    if (!levels.empty() && !levels.back().object) ++levels.back().count;
    return true;
  }
  bool Open(bool object) {
    levels.push_back({object, "", 0});
    return true;
  }
  bool Close() {
    levels.pop_back();
    // A closed object or array is itself a finished element of the array around it.
    return Value();
  }
  std::vector<Level> levels;
};

}  // namespace

std::string DisplayName(const std::filesystem::path& file, const std::filesystem::path& assetsDir) {
  auto rel = file.lexically_normal().lexically_relative(assetsDir.lexically_normal());
  // An empty result or one that starts with ".." is taken as outside the assets folder, and the
  // path is shown as given.
  return (rel.empty() || rel.string().starts_with("..")) ? file.string() : "assets/" + rel.string();
}

std::string ReadText(const std::filesystem::path& file, const LoadContext& ctx) {
  std::optional<std::string> read = AssetFiles::Read(file);
  if (!read) ctx.Fail("", "cannot read the file");
  return std::move(*read);
}

Json ParseJson(const std::string& text, const LoadContext& ctx) {
  // With exceptions off, a parse fault comes back as a discarded value.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    ParsePath where;
    Json::sax_parse(text, &where);
    ctx.Fail(where.path, "not valid JSON: " + where.error);
  }
  return json;
}

std::pair<Json, LoadContext> ReadJsonFile(const std::filesystem::path& file, const std::filesystem::path& assetsDir) {
  LoadContext ctx{DisplayName(file, assetsDir), assetsDir, nullptr};
  Json json = ParseJson(ReadText(file, ctx), ctx);
  return {std::move(json), ctx};
}

void ExpectKeys(const Json& object, std::span<const char* const> keys, const LoadContext& ctx, const std::string& path) {
  // Needs an object or null, since key() throws on an array's iterator.
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
      ctx.Fail((path.empty() ? "" : path + ".") + it.key(), "unknown field");
}

}  // namespace engine
