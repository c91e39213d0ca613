/*
 * Decides from a saved key whether the home intro runs. GameManager::Start calls
 * CheckStartGameStatus, which either hides this object or starts the sequence: dialogue, next
 * quest, black page, then saving the key.
 */
#include "flow/StartGameWithHome.h"

#include <memory>

#include "dialogue/Bexo_DialogueManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/store/SavedKeys.h"
#include "quests/New_QuestManager.h"

namespace {
void TraceStep(const char* step) {
  if (engine::Trace::Enabled()) engine::Trace::Emit("cutscene", {{"step", step}});
}
}  // namespace

void StartGameWithHome::CheckStartGameStatus() {
  if (engine::SavedKeys::GetInt(HomeDialogueKey, 0) != 0) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  StartCoroutine(PlayDialogueAndTransition());
}

engine::Sequence StartGameWithHome::PlayDialogueAndTransition() {
  // Shared with the dialogue's completion, which may outlive this sequence.
  auto dialogueCompleted = std::make_shared<bool>(false);
  Bexo_DialogueManager* dialogue = Bexo_DialogueManager::Instance();
  if (!dialogue) co_return;
  if (dialogue->bg_dialogue) dialogue->bg_dialogue->gameObject().SetActive(true);
  // The callback captures the shared flag and looks the managers up afresh, so it touches neither
  // this object nor the sequence's locals if it fires late.
  dialogue->StartDialogue(dialogue->firstDialogue, [dialogueCompleted] {
    if (New_QuestManager* quests = New_QuestManager::Instance()) quests->NextQuest();
    *dialogueCompleted = true;
    if (Bexo_DialogueManager* d = Bexo_DialogueManager::Instance(); d && d->bg_dialogue)
      d->bg_dialogue->gameObject().SetActive(false);
  });
  auto introOver = [dialogueCompleted] { return *dialogueCompleted; };
  co_await engine::WaitUntil(introOver);
  if (GameManager* game = GameManager::Instance(); game && game->blackPage) {
    TraceStep("intro_black_page");
    game->blackPage->SetActive(true);
    co_await engine::Wait(2.15);
    // Fetched again because the GameManager seen before the wait may be gone after it.
    if ((game = GameManager::Instance()) && game->blackPage) game->blackPage->SetActive(false);
  }
  // Written only after the dialogue and black page are over, so quitting halfway plays the intro
  // again on the next entry.
  engine::SavedKeys::SetInt(HomeDialogueKey, 1);
  engine::SavedKeys::Save();
  gameObject().SetActive(false);
}
