/*
 * Starts a dialogue when the player enters the trigger, by one of three routes: after a telephone
 * ring, after a walk to targetPoint, or at once. Each route switches the trigger object off and
 * hands the dialogue manager a callback. When the dialogue ends, that callback advances the saved
 * trigger index and gives the controls back; the ringing one also moves on to the next quest.
 */
#include "dialogue/New_DialogueTrigger.h"

#include "cast/Bexo_CharacterManager.h"
#include "dialogue/Bexo_DialogueManager.h"
#include "dialogue/Bexo_DialogueTriggerManager.h"
#include "flow/GameManager.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"

namespace {

PlayerMovement* Player() {
  GameManager* game = GameManager::Instance();
  return game ? game->player.Get() : nullptr;
}

void TakeControl() {
  if (PlayerMovement* player = Player()) {
    if (player->joystick) player->joystick->gameObject().SetActive(false);
    player->canMove = false;
    player->StopMovement();
  }
}

void GiveControlBack() {
  if (PlayerMovement* player = Player()) {
    if (player->joystick) {
      player->joystick->gameObject().SetActive(true);
      player->joystick->ResetInput();
    }
    // Movement is allowed last, after the joystick's input has been reset.
    player->canMove = true;
  }
}

void AdvanceTriggerIndex() {
  Bexo_DialogueTriggerManager::SetCurrentTriggerIndex(Bexo_DialogueTriggerManager::currentTriggerIndex() + 1);
}

}  // namespace

void New_DialogueTrigger::OnTriggerEnter(engine::Collider& other) {
  if (isDialogueStarted || other.gameObject().tag != "Player") return;
  New_QuestManager* quests = New_QuestManager::Instance();
  // Tested before targetPoint, so a ringing quest takes the telephone route even when the trigger
  // has a point to walk to.
  if (quests && quests->currentQuest && quests->currentQuest->isRinging) {
    StartCoroutine(WaitUntilRingingIsFinished());
    AdvanceTriggerIndex();
    return;
  }
  if (targetPoint) {
    StartCoroutine(MoveToTargetPointAndStartDialogue());
    return;
  }
  TakeControl();
  // The object is only switched off, not destroyed, so the callback can still use this trigger
  // when the dialogue ends.
  gameObject().SetActive(false);
  StartDialogue([this] { StandardCallback(); });
}

engine::Sequence New_DialogueTrigger::WaitUntilRingingIsFinished() {
  GameManager* game = GameManager::Instance();
  engine::AudioSource* ring = game ? game->ringing_AudioSource.Get() : nullptr;
  if (ring) ring->Play();
  TakeControl();
  co_await engine::Wait(ring && ring->clip ? ring->clip->length : 0);
  isDialogueStarted = true;
  // Switching the object off ends this sequence after this step; the dialogue runs on its own manager.
  gameObject().SetActive(false);
  // Raised before the dialogue starts because StartDialogue reads the index to decide on an ad:
  // leaving quest 4 makes it 5, which asks for one.
  New_QuestManager::SetCurrentQuestIndex(New_QuestManager::currentQuestIndex() + 1);
  StartDialogue([this] { RingingCallback(); });
}

engine::Sequence New_DialogueTrigger::MoveToTargetPointAndStartDialogue() {
  if (GameManager* game = GameManager::Instance()) game->DisablePlayerControl();
  PlayerMovement* player = Player();
  if (!player) co_return;
  // The player may be destroyed between frames, so it is held as a reference and tested again
  // after each wait.
  engine::Ref<PlayerMovement> walker = player;
  while (walker && targetPoint &&
         engine::Vector3::Distance(walker->transform().position(), targetPoint->transform.position()) >
             Bexo_CharacterManager::kArrival) {
    Bexo_CharacterManager::StepTowards(walker->transform(), targetPoint->transform.position(), walker->walk,
                                       walker->animator.Get());
    co_await engine::NextFrame();
  }
  if (!walker) co_return;
  if (walker->animator) walker->animator->SetBool("walk", false);
  // The loop stops within kArrival of the point, so this closes the remaining gap.
  if (targetPoint) walker->transform().SetPosition(targetPoint->transform.position());
  co_await engine::Wait(0.5);
  gameObject().SetActive(false);
  StartDialogue([this] { StandardCallback(); });
}

void New_DialogueTrigger::StartDialogue(std::function<void()> callback) {
  // Without a sequencer the dialogue counts as over at once, so the controls still come back.
  if (Bexo_DialogueManager* dialogue = Bexo_DialogueManager::Instance())
    dialogue->StartDialogue(triggerDialogues, std::move(callback));
  else
    callback();
}

void New_DialogueTrigger::StandardCallback() {
  AdvanceTriggerIndex();
  isDialogueStarted = true;
  GiveControlBack();
  // The finished cast is moved to the previous list and the current one emptied, which leaves it
  // free for the next cast.
  if (Bexo_CharacterManager* cast = Bexo_CharacterManager::Instance()) {
    auto& current = cast->currentSpawnedCharacters;
    cast->previousSpawnedCharacters.insert(cast->previousSpawnedCharacters.end(), current.begin(), current.end());
    current.clear();
  }
}

void New_DialogueTrigger::RingingCallback() {
  // No cast hand-over here: NextQuest hands the finished quest's cast over itself, and the current list
  // must keep the cast of the quest now in play (its walk may be reading that very list).
  if (New_QuestManager* quests = New_QuestManager::Instance()) quests->NextQuest();
  AdvanceTriggerIndex();
  GiveControlBack();
}
