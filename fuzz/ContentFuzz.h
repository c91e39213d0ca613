// What the content fuzz targets share: a scratch assets folder that sees every real asset, the input written
// where content of its kind lives, and the check that a content error names that file and a JSON path that
// leads into it; a warning logged while loading names that file too; a record's canonical form is stable.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "GameClasses.h"
#include "platform/content/Asset.h"
#include "platform/content/ContentFormat.h"
#include "platform/content/ContentError.h"
#include "platform/content/EngineClasses.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace fuzz {

namespace detail {

// Whether `path` (keys joined by ".", indices in brackets) leads to a value of `node`. Keys may hold "." or "[",
// so each key of an object is tried as the next step. With `missingLast`, the last step may be a key the object
// lacks, as an error about a missing field names it.
inline bool Leads(const engine::Json& node, std::string_view path, bool atRoot, bool missingLast) {
  if (path.empty()) return true;
  if (node.is_array()) {
    size_t close = path.find(']');
    if (path.front() != '[' || close == std::string_view::npos) return false;
    size_t index = std::strtoul(std::string(path.substr(1, close - 1)).c_str(), nullptr, 10);
    return index < node.size() && Leads(node[index], path.substr(close + 1), false, missingLast);
  }
  if (!atRoot) {
    if (path.front() != '.') return false;
    path.remove_prefix(1);
  }
  if (!node.is_object()) return false;
  for (auto it = node.begin(); it != node.end(); ++it) {
    std::string_view rest = path.substr(std::min(path.size(), it.key().size()));
    if (path.starts_with(it.key()) && (rest.empty() || rest.front() == '.' || rest.front() == '[') &&
        Leads(*it, rest, false, missingLast))
      return true;
  }
  return missingLast && !node.contains(std::string(path));
}

}  // namespace detail

class ContentFolder {
 public:
  // `relative`: where the input is written below the assets folder, e.g. "quests/zz_fuzz.json".
  explicit ContentFolder(std::string relative) : relative(std::move(relative)) {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterEngineClasses();
    RegisterGameClasses();
    root = std::filesystem::temp_directory_path() / ("zarn-fuzz-" + std::to_string(::getpid())) / "assets";
    std::filesystem::remove_all(root);
    const std::filesystem::path real = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
    for (const auto& e : std::filesystem::recursive_directory_iterator(real)) {
      if (!e.is_regular_file()) continue;
      auto link = root / e.path().lexically_relative(real);
      std::filesystem::create_directories(link.parent_path());
      std::filesystem::create_symlink(e.path(), link);
    }
    std::filesystem::create_directories(File().parent_path());
    // What a loader warns about in the file names it, then the field.
    engine::Log::Stream().Add(this, [this](const std::string& message, const std::string&, engine::LogType type) {
      if (type != engine::LogType::Log && loading && !message.starts_with(DisplayName() + ": ")) {
        std::fprintf(stderr, "log line not naming the file: %s\n", message.c_str());
        std::abort();
      }
    });
  }
  const std::filesystem::path& Assets() const { return root; }
  const std::string& Relative() const { return relative; }
  std::filesystem::path File() const { return root / relative; }
  std::string DisplayName() const { return "assets/" + relative; }

  std::string_view Write(const uint8_t* data, size_t size) {
    input.assign(reinterpret_cast<const char*>(data), size);
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << input;
    return input;
  }
  std::string_view Write(std::string_view text) { return Write(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
  // A record that loads has a canonical form that loads as well and formats to itself.
  template <class A>
  void ExpectCanonicalRoundTrip() {
    const engine::LoadContext ctx{DisplayName(), root, nullptr};
    auto canonical = [&](std::string_view text) {
      return engine::ContentFormat::Print(engine::ClassInfo<A>::Of().Canonical(engine::Json::parse(text), ctx, ""));
    };
    const std::string once = canonical(input);
    Write(once);
    if (!Load<A>() || canonical(once) != once) {
      std::fprintf(stderr, "the canonical form does not load or changes when formatted again:\n%s", once.c_str());
      std::abort();
    }
  }
  // Aborts unless the error names the input file, then a path that leads into the input.
  void ExpectNamed(const engine::ContentError& e) const {
    const std::string prefix = engine::ContentError(e.file(), e.path(), "").what();
    const std::string message = e.what();
    if (e.file() != DisplayName() || !message.starts_with(prefix)) Unnamed(e);
    engine::Json doc = engine::Json::parse(input, nullptr, false);
    if (doc.is_discarded()) {
      if (message.find("not valid JSON") == std::string::npos) Unnamed(e);
      return;
    }
    if (!detail::Leads(doc, e.path(), true, message.substr(prefix.size()) == "missing")) Unnamed(e);
  }
  // Loads the input as an asset of kind `A` the way a referring field does; null when it is refused.
  template <class A>
  std::shared_ptr<const A> Load() {
    engine::World world;  // a fresh asset cache
    world.assetsDir = root;
    engine::LoadContext ctx{"fuzz", root, nullptr};
    loading = true;
    try {
      auto asset = engine::AssetCache::Get<A>(relative, ctx, "");
      loading = false;
      return asset;
    } catch (const engine::ContentError& e) {
      loading = false;
      ExpectNamed(e);
      return nullptr;
    }
  }

 private:
  [[noreturn]] static void Unnamed(const engine::ContentError& e) {
    std::fprintf(stderr, "content error not naming the file and a path into it (file \"%s\", path \"%s\"): %s\n",
                 e.file().c_str(), e.path().c_str(), e.what());
    std::abort();
  }
  std::string relative;
  std::filesystem::path root;
  std::string input;
  bool loading = false;
};

}  // namespace fuzz
