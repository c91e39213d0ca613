/*
 * Keeps the markers and currentIndex in step: a refill lights the markers and sets the index to 0,
 * and each delivery switches off the marker at the index, moves it on and pays coins. It also
 * drives the story, since a refill can end quest 2 and the end of the mid-work dialogue moves on
 * from the work quest. Other managers are looked up at each use, and what depends on a missing one
 * is skipped.
 */
#include "work/Gameplay_Capacity.h"

#include "dialogue/Bexo_DialogueManager.h"
#include "economy/CoinManager.h"
#include "flow/GameManager.h"
#include "platform/store/SavedKeys.h"
#include "quests/New_QuestManager.h"
#include "work/GameplayManager.h"

namespace {

// The work quest: its three deliveries end in the mid-work dialogue, whose end alone moves the story on.
constexpr int kWorkQuest = 3;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Takes a pointer to member, so the sound is looked up on whichever manager exists at the time of
// the call.
void PlaySound(engine::Ref<engine::AudioSource> GameplayManager::*source) {
  GameplayManager* work = GameplayManager::Instance();
  if (work && work->*source) (work->*source)->Play();
}

PlayerMovement* Player() {
  GameManager* game = GameManager::Instance();
  return game ? game->player.Get() : nullptr;
}

void ShowQuestArrow(bool shown) {
  PlayerMovement* player = Player();
  if (player && player->questArrowController) Show(player->questArrowController->questObj, shown);
}

}  // namespace

void Gameplay_Capacity::Start() {
  Show(coins, false);
  Show(emptyOrderPanel, false);
  LoadDialogueTriggered();
}

// With the markers off, DisappearFulls finds nothing to deliver at index 0, so no coins are paid
// until RefreshCircles runs.
void Gameplay_Capacity::SetCirclesEmpty() {
  currentIndex = 0;
  for (auto& circle : fullCircles) Show(circle, false);
}

void Gameplay_Capacity::RefreshCircles() {
  currentIndex = 0;
  // Index 3 is tested before 2 moves the story on, so the refill that ends quest 2 leaves the arrow shown.
  if (New_QuestManager::currentQuestIndex() == kWorkQuest) ShowQuestArrow(false);
  if (New_QuestManager::currentQuestIndex() == 2) {
    if (New_QuestManager* quests = New_QuestManager::Instance()) quests->NextQuest();
    if (GameManager* game = GameManager::Instance()) Show(game->workTutorial, true);
  }
  for (auto& circle : fullCircles) Show(circle, true);
}

// Missing markers count as inactive, so an empty list gives true.
bool Gameplay_Capacity::AreAllObjectsInactive() const {
  for (auto& circle : fullCircles)
    if (circle && circle->activeSelf()) return false;
  return true;
}

void Gameplay_Capacity::DisappearFulls() {
  // Once the last marker is delivered the index equals the list size, and further calls do nothing
  // until a refill.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(fullCircles.size())) return;
  engine::GameObject* circle = fullCircles[currentIndex].Get();
  if (!circle || !circle->activeSelf()) return;
  circle->SetActive(false);
  ++currentIndex;
  if (CoinManager* purse = CoinManager::Instance()) purse->IncreaseCoin(20);
  PlaySound(&GameplayManager::Coin_AS);
  StartCoroutine(ActiveThenDisableCoins());
  // The index has already moved on, so 3 here means the third delivery of this load was just made.
  if (currentIndex == 3 && !dialogueTriggered) PlayBetweenGameplayDialogue();
}

void Gameplay_Capacity::PlayBetweenGameplayDialogue() {
  dialogueTriggered = true;
  SaveDialogueTriggered();
  if (PlayerMovement* player = Player()) {
    if (player->joystick) player->joystick->gameObject().SetActive(false);
    player->canMove = false;
    player->StopMovement();
  }
  // Undoes the freeze above and moves the story on. It captures nothing and looks the player up
  // again, as it may run long after this method has returned.
  auto done = [] {
    ShowQuestArrow(true);
    if (PlayerMovement* player = Player()) {
      if (player->joystick) {
        player->joystick->gameObject().SetActive(true);
        player->joystick->ResetInput();
      }
      player->canMove = true;
    }
    if (New_QuestManager* quests = New_QuestManager::Instance()) quests->NextQuest();
  };
  // Without a dialogue manager the ending runs at once; otherwise the player would stay frozen and
  // the work quest would not end.
  if (Bexo_DialogueManager* dialogue = Bexo_DialogueManager::Instance())
    dialogue->StartDialogue(betweenGameplayDialogues, done);
  else
    done();
}

engine::Sequence Gameplay_Capacity::ShowErrorEmpty() {
  Show(emptyOrderPanel, true);
  PlaySound(&GameplayManager::Empty_AS);
  co_await engine::Wait(1.5);
  Show(emptyOrderPanel, false);
}

engine::Sequence Gameplay_Capacity::ActiveThenDisableCoins() {
  Show(coins, true);
  co_await engine::Wait(0.75);
  Show(coins, false);
}

void Gameplay_Capacity::SaveDialogueTriggered() {
  engine::SavedKeys::SetInt(dialogueTriggeredKey, dialogueTriggered ? 1 : 0);
  engine::SavedKeys::Save();
}

// The key is saved as the dialogue starts; a game quit or killed before its end finds the story still at the work
// quest, which only the dialogue can end, so there it plays again.
void Gameplay_Capacity::LoadDialogueTriggered() {
  dialogueTriggered = engine::SavedKeys::HasKey(dialogueTriggeredKey) &&
                      engine::SavedKeys::GetInt(dialogueTriggeredKey) == 1 &&
                      New_QuestManager::currentQuestIndex() != kWorkQuest;
}
