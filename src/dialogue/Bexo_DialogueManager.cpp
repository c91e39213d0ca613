#include "dialogue/Bexo_DialogueManager.h"

void Bexo_DialogueManager::Describe(engine::ClassInfo<Bexo_DialogueManager>& c) {
  using M = Bexo_DialogueManager;
  c.Field("animator", &M::animator).Field("animator_UI", &M::animator_UI).Field("bg_dialogue", &M::bg_dialogue);
  c.Field("characterHolder", &M::characterHolder).Field("dialoguePlace", &M::dialoguePlace);
  c.Field("skeletonGraphic", &M::skeletonGraphic).Field("leftPos", &M::leftPos).Field("rightPos", &M::rightPos);
  c.Field("dialogue_AudioSource", &M::dialogue_AudioSource).Field("firstDialogue", &M::firstDialogue);
  c.Field("isNeshaste", &M::isNeshaste);
  c.Method("DisplayNextDialogue", &M::DisplayNextDialogue).Method("EndDialogue", &M::EndDialogue);
}

void Bexo_DialogueManager::Start() {}
void Bexo_DialogueManager::Update() {}

void Bexo_DialogueManager::StartDialogue(const DialogueList&, std::function<void()> _onComplete) {
  OnDialogueComplete = std::move(_onComplete);
  EndDialogue();
}
void Bexo_DialogueManager::DisplayNextDialogue() { EndDialogue(); }
void Bexo_DialogueManager::EndDialogue() {
  isDialogueActive = false;
  if (OnDialogueComplete) OnDialogueComplete();
}
engine::Sequence Bexo_DialogueManager::RingingThenStartDialogue(DialogueList dialogues, std::function<void()> onComplete) {
  StartDialogue(dialogues, std::move(onComplete));
  co_return;
}
void Bexo_DialogueManager::UpdateSpawnedCharactersRotation() {}
void Bexo_DialogueManager::DisplayCharacter(Character, Direction) {}
void Bexo_DialogueManager::PlayCharacterAnimation(FaceState) {}
std::string Bexo_DialogueManager::GetAnimationName(FaceState) { return "idle-adi"; }
