// Plays dialogues: takes the town's controls away, opens the panel and shows the queued lines one by
// one (text, voice, music, the speaker's portrait), with world action between some lines; a tap advances.
// When the queue runs dry the panel closes, the controls come back and the caller's action runs once.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "dialogue/Bexo_DialogueData.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/portrait/SkeletonGraphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RtlText.h"

class Bexo_DialogueManager : public engine::Component {
 public:
  using Character = DialogueDetails::Character;
  using Direction = DialogueDetails::Direction;
  using FaceState = DialogueDetails::FaceState;

  static Bexo_DialogueManager* Instance() { return _refrence.Get(); }

  bool isDialogueActive = false;
  engine::Ref<engine::Animator> animator;     // panel: "isOpen" / "isClose"
  engine::Ref<engine::Animator> animator_UI;  // on-screen interface: "appear" / "disappear"
  engine::Ref<engine::Image> bg_dialogue;
  engine::Ref<engine::GameObject> characterHolder;
  engine::Ref<engine::RtlText> dialoguePlace;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  engine::Ref<engine::RectTransform> leftPos;
  engine::Ref<engine::RectTransform> rightPos;
  engine::Ref<engine::AudioSource> dialogue_AudioSource;
  DialogueList firstDialogue;
  std::deque<DialogueDetails> dialogueDetailsQueue;
  std::function<void()> OnDialogueComplete;
  bool inputEnabled = true;
  bool isNeshaste = false;

  // Seam to the ad pacing, which sets it while it is live: asks for a rewarded advertisement.
  // Unset, the requests are skipped.
  static inline void (*showAds)() = nullptr;

  void StartDialogue(const DialogueList& dialogues, std::function<void()> _onComplete);
  void DisplayNextDialogue();
  void EndDialogue();
  engine::Sequence RingingThenStartDialogue(DialogueList dialogues, std::function<void()> onComplete);

  void UpdateSpawnedCharactersRotation();
  void DisplayCharacter(Character _character, Direction _direction);
  void PlayCharacterAnimation(FaceState _faceState);
  static std::string GetAnimationName(FaceState _faceState);

  static void Describe(engine::ClassInfo<Bexo_DialogueManager>& c);

 protected:
  void Awake() override { _refrence = this; }
  void Start() override;
  void Update() override;

 private:
  engine::Sequence WaitForAudioThenMoveAndContinue(engine::Ref<engine::GameObject> characterTransform,
                                                   engine::Vector3 targetPosition, float moveSpeed, float waitTime);
  engine::Sequence DialogueData_IsRinging();
  engine::Sequence ShowAds();
  void RevealAfterBetweenCharacters(const DialogueDetails& line);
  // The line's text and voice, and its trace line.
  void ShowLine(const DialogueDetails& line);
  // Starts the walk-off of a moving line; false when its index finds no cast member or no mark.
  bool StartMovingLine(const DialogueDetails& line);
  void SetPanelOpen(bool open);
  void SetInterfaceShown(bool shown);
  void ShowHolder(bool shown);

  static inline engine::Ref<Bexo_DialogueManager> _refrence;
};
