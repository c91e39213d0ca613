/*
 * Start picks one of two paths. The first visit plays the yard dialogues, saves the key and hands
 * over to the quest manager's black page. A later visit plays its dialogue, arms the tap, and then
 * goes through MoveToPoint and a second dialogue to LoadSceneWithDelay, which swaps the yard for
 * the inner rooms.
 */
#include "homes/Zarn_YardManager.h"

#include "flow/GameManager.h"
#include "homes/ZarnStage.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SavedKeys.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"

namespace {
// The story's first visit of the yard. Its end saves "YardHasLoaded" before the quest index moves on, so a game
// gone in between (quit or killed) comes back to this quest with the key set: it is still the first visit.
constexpr int kFirstVisitQuest = 10;
}  // namespace

bool Zarn_YardManager::YardHasLoaded() { return engine::SavedKeys::GetInt("YardHasLoaded", 0) != 0; }
void Zarn_YardManager::SetYardHasLoaded() {
  engine::SavedKeys::SetInt("YardHasLoaded", 1);
  engine::SavedKeys::Save();
}

void Zarn_YardManager::Start() {
  ZarnStage::HideJoystick();
  // Key unset: first visit at any index. Key set: index 10 is still the first visit, index 11 a
  // later one.
  if (!YardHasLoaded() || New_QuestManager::currentQuestIndex() == kFirstVisitQuest) {
    for (auto& button : nextButtons) ZarnStage::Show(button, false);
    ZarnStage::PlayCurrentQuest(&New_QuestData::yardDialogues, [this] { FirstVisitEnd(); });
    return;
  }
  SetYardHasLoaded();
  ZarnStage::PlayCurrentQuest(&New_QuestData::afterBuyDialogues, [this] { LaterVisitEnd(); });
}

void Zarn_YardManager::FirstVisitEnd() {
  SetYardHasLoaded();
  if (New_QuestManager* quests = New_QuestManager::Instance()) StartCoroutine(quests->AnyHomeBlackPage());
}

void Zarn_YardManager::LaterVisitEnd() {
  ZarnStage::HideJoystick();
  // Only button 0 is shown, matching the single mark, `waypoints[0]`, used by the tap.
  for (size_t i = 0; i < nextButtons.size(); ++i) ZarnStage::Show(nextButtons[i], i == 0);
  waitingForTap = true;
  OnDialogueCompleted();
}

// Brings the current quest in line with the quest index, so the dialogue after the walk is read
// from that quest.
void Zarn_YardManager::OnDialogueCompleted() { ZarnStage::MakeCurrent(New_QuestManager::currentQuestIndex()); }

void Zarn_YardManager::Yard_OnNextButtonClicked() {
  if (!waitingForTap || waypoints.empty()) return;
  waitingForTap = false;
  if (animator) animator->SetBool("walk", true);
  StartCoroutine(MoveToPoint(waypoints[0]));
}

engine::Sequence Zarn_YardManager::MoveToPoint(engine::Ref<engine::GameObject> targetPoint) {
  co_await ZarnStage::Walk(character, targetPoint, moveSpeed, stoppingDistance);
  if (animator) animator->SetBool("walk", false);
  ZarnStage::PlayCurrentQuest(&New_QuestData::afterBuyDialogues, [this] { StartCoroutine(LoadSceneWithDelay()); });
}

engine::Sequence Zarn_YardManager::LoadSceneWithDelay() {
  GameManager* game = GameManager::Instance();
  if (!game) co_return;
  ZarnStage::Show(game->blackPage, true);
  engine::AudioSource* sound = game->tir_O_Takhte_AudioSource.Get();
  if (sound) sound->Play();
  // The black page stays up for the length of the clip; without a sound or clip the wait is 0.
  co_await engine::Wait(sound && sound->clip ? sound->clip->length : 0);
  engine::SceneManager::UnloadScene("Yard_Zarn");
  // Fetched again because the manager may have gone during the wait; the old pointer must not be
  // used after it.
  if ((game = GameManager::Instance())) game->Load_ZarnInnerHomeScene();
  if (game) ZarnStage::Show(game->blackPage, false);
}
