/*
 * Loads the dialogue and quest folders for the errors this raises, then builds the town and the
 * Zarn rooms as scenes that are never run. Counts and positions read from their components become
 * the facts that StoryContract weighs together with the town's quest list. Problems end up as
 * lines of the one report. Without a quest manager there is no list to judge, so the run ends
 * before the facts are gathered.
 */
#include "content/GameContentCheck.h"

#include "content/StoryContract.h"
#include "dialogue/Bexo_DialogueData.h"
#include "dialogue/Bexo_DialogueManager.h"
#include "dialogue/Bexo_DialogueTriggerManager.h"
#include "homes/Zarn_HomeManager.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Scene.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"
#include "work/Gameplay_Capacity.h"
#include "work/Gameplay_Post.h"

namespace {

template <class A>
void LoadFolder(const std::filesystem::path& assetsDir, const char* folder, engine::ContentReport& report) {
  // A folder that does not exist is passed over, since iterating over it would throw.
  if (!std::filesystem::is_directory(assetsDir / folder)) return;
  engine::LoadContext ctx{"check", assetsDir, nullptr};
  for (const auto& e : std::filesystem::directory_iterator(assetsDir / folder)) {
    if (e.path().extension() != ".json") continue;
    // Caught file by file, so one broken asset does not hide the faults of those after it.
    try {
      engine::AssetCache::Get<A>(e.path().lexically_relative(assetsDir).generic_string(), ctx, "");
    } catch (const std::exception& error) {
      report.errors.push_back(error.what());
    }
  }
}

// The first component of type T in a scene that was built and never placed.
template <class T>
T* First(const engine::Scene& scene) {
  for (const auto& go : scene.Objects())
    if (T* c = go->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace

void GameContentCheck::Run(const std::filesystem::path& assetsDir, engine::ContentReport& report) {
  LoadFolder<Bexo_DialogueData>(assetsDir, "dialogues", report);
  LoadFolder<New_QuestData>(assetsDir, "quests", report);
  // A scene at fault is reported by the file check already; its story then cannot be read.
  engine::Scene town("Gameplay");
  engine::SceneLoader::Build(town, assetsDir);
  auto* manager = First<New_QuestManager>(town);
  if (!manager) {
    report.errors.push_back("Gameplay: no New_QuestManager, so the town has no quest list");
    return;
  }
  // A fact whose component is absent keeps its default. The zero counts then show up as breaches
  // where a quest depends on them, while an unset `post` or `innerMarks` turns its rule off.
  StoryContract::Town facts;
  if (auto* dialogue = First<Bexo_DialogueManager>(town)) facts.firstDialogueLines = LineCount(dialogue->firstDialogue);
  if (auto* post = First<Gameplay_Post>(town)) facts.post = post->gameObject().transform.position();
  if (auto* work = First<Gameplay_Capacity>(town)) {
    facts.orderMarkers = work->fullCircles.size();
    facts.workDialogueLines = LineCount(work->betweenGameplayDialogues);
  }
  if (auto* triggers = First<Bexo_DialogueTriggerManager>(town)) facts.dialogueTriggers = triggers->dialogueTriggers.size();
  engine::Scene rooms("Home_Zarn");
  try {
    engine::SceneLoader::Build(rooms, assetsDir);
    if (auto* inner = First<Zarn_HomeManager>(rooms)) facts.innerMarks = inner->waypoints.size();
  } catch (const engine::ContentError&) {
    // Reported by the file check; the marks are then not counted.
  }
  // Breaches name only the quest, so this prefix adds where the list is kept: a line ends up as
  // the scene's name, then "New_QuestManager.quests: quest 4: ...".
  std::string at = engine::DisplayName(assetsDir / "scenes" / "Gameplay.json", assetsDir) + ": New_QuestManager.quests: ";
  for (const auto& breach : StoryContract::Breaches(manager->quests, facts)) report.errors.push_back(at + breach);
}
