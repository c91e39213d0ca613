// The one canonical form of every content file a person edits: fields in a fixed order, defaults left out,
// enumerations by name, vectors and short values on one line. `scripts/format-scenes` rewrites the files in
// it and a test checks the committed ones.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ClassInfo.h"

namespace engine {

class ContentFormat {
 public:
  using Canonicaliser = std::function<OrderedJson(const Json& file, const LoadContext& ctx)>;

  // A kind of content file: files matching `pattern` (a glob on the path below the assets folder, where `*`
  // also crosses folders) and their canonical form. Scenes, templates and the build list are known already.
  static void AddKind(const std::string& pattern, Canonicaliser canonical);
  // Data assets with a field list, one record a file: ContentFormat::AddRecords<QuestRecord>("quests/*.json").
  template <class R>
  static void AddRecords(const std::string& pattern) {
    AddKind(pattern, [](const Json& j, const LoadContext& ctx) { return ClassInfo<R>::Of().Canonical(j, ctx, ""); });
  }

  // Every file below the assets folder that a kind knows, in path order.
  static std::vector<std::filesystem::path> Files(const std::filesystem::path& assetsDir);
  // The canonical text of a known file; throws a content error when it cannot be read as its kind.
  static std::string Format(const std::filesystem::path& file, const std::filesystem::path& assetsDir);
  // The layout: objects and arrays open over several lines unless they fit on one; number lists always fit.
  static std::string Print(const OrderedJson& value);

 private:
  static const Canonicaliser* KindOf(const std::string& relative);
  static std::map<std::string, Canonicaliser>& Kinds();
};

}  // namespace engine
