/*
 * Reads the scene list from build.json and checks each scene it names. Names validates the list
 * alone; Load adds the scene checks, which it skips when an earlier pass is on record for the same
 * content and program.
 */
#include "platform/content/BuildList.h"

#include <algorithm>

#include "platform/content/AssetFiles.h"
#include "platform/content/CheckedContent.h"
#include "platform/content/ClassInfo.h"
#include "platform/content/SceneLoader.h"

namespace engine {

std::vector<std::string> BuildList::Names(const std::filesystem::path& assetsDir) {
  auto file = assetsDir / "build.json";
  if (!AssetFiles::Exists(file)) throw ContentError(DisplayName(file, assetsDir), "", "no build list: it names the scenes of the build");
  auto [json, ctx] = ReadJsonFile(file, assetsDir);
  if (!json.is_object() || !json.contains("scenes")) ctx.Fail("scenes", "missing the list of scenes");
  ExpectKeys(json, {"scenes"}, ctx, "");
  std::vector<std::string> scenes;
  FieldCodec<std::vector<std::string>>::Read(json["scenes"], scenes, ctx, "scenes");
  if (scenes.empty()) ctx.Fail("scenes", "the build has no scene");
  // Looks only at earlier entries, so the later of two equal names is reported: A, B, A fails at
  // index 2.
  for (size_t i = 0; i < scenes.size(); ++i)
    if (std::find(scenes.begin(), scenes.begin() + i, scenes[i]) != scenes.begin() + i)
      ctx.Fail(detail::Index("scenes", i), "scene \"" + scenes[i] + "\" is listed twice");
  return scenes;
}

std::vector<std::string> BuildList::Load(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir) {
  // Built before anything is read: it captures the files' state now, so content edited during the
  // check will not match the record.
  CheckedContent checked(assetsDir, dataDir);
  auto scenes = Names(assetsDir);
  if (checked.Passed()) return scenes;
  LoadContext ctx{DisplayName(assetsDir / "build.json", assetsDir), assetsDir, nullptr};
  for (size_t i = 0; i < scenes.size(); ++i) {
    try {
      SceneLoader::Check(scenes[i], assetsDir);
    } catch (const ContentError& e) {
      ctx.Fail(detail::Index("scenes", i), e.what());
    }
  }
  // Reached only when no scene failed.
  checked.Record();
  return scenes;
}

}  // namespace engine
