// Sections: set-up and taps, starting and showing lines, world action between lines, the end,
// portraits and the cast's facing.
#include "dialogue/Bexo_DialogueManager.h"

#include <algorithm>
#include <utility>

#include "cast/Bexo_CharacterManager.h"
#include "flow/GameManager.h"
#include "platform/content/Resources.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"

using engine::Vector3;

namespace {

// The channel is chosen by pointer to member, for example &GameManager::ringing_AudioSource, so
// one null check serves every channel. The result is null without a game manager or when the
// reference is empty, and callers must test it.
engine::AudioSource* GameSource(engine::Ref<engine::AudioSource> GameManager::*source) {
  GameManager* game = GameManager::Instance();
  return game ? (game->*source).Get() : nullptr;
}

void ShowJoystick(bool shown) {
  GameManager* game = GameManager::Instance();
  if (game && game->player && game->player->joystick) game->player->joystick->gameObject().SetActive(shown);
}

// Parameters set as a pair: one true, the other false.
void SetPair(engine::Animator* animator, const char* first, const char* second, bool firstOn) {
  if (!animator) return;
  // Both parameters are written on each call so that they never agree: opening the panel gives
  // isOpen true and isClose false, closing it gives the reverse.
  animator->SetBool(first, firstOn);
  animator->SetBool(second, !firstOn);
}

// A member's name for the trace; lines from content always carry a named value.
template <class E>
const char* Named(E value) {
  const char* name = engine::EnumName(value);
  return name ? name : "?";
}

// Starts the telephone; returns how long it rings.
float Ring() {
  engine::AudioSource* ringing = GameSource(&GameManager::ringing_AudioSource);
  // A missing source or clip gives 0, so a caller waiting on the result goes on with the story
  // instead of stalling.
  if (!ringing) return 0;
  ringing->Play();
  return ringing->clip ? ringing->clip->length : 0;
}

// Quest indices whose dialogues ask for a rewarded ad as they start, and as they end.
bool AdsAtStart(int index) {
  constexpr int kIndices[] = {5, 6, 8, 10, 11, 13, 15, 16, 20};
  // Index 8 is in the list and gives true; index 7 is not and gives false.
  return std::find(std::begin(kIndices), std::end(kIndices), index) != std::end(kIndices);
}
bool AdsAtEnd(int index) { return index == 1 || index == 3; }

}  // namespace

// The names are plain strings, so they do not follow when a member is renamed. Run-time state such
// as the queue, inputEnabled and the completion action is not registered.
void Bexo_DialogueManager::Describe(engine::ClassInfo<Bexo_DialogueManager>& c) {
  using M = Bexo_DialogueManager;
  c.Field("animator", &M::animator).Field("animator_UI", &M::animator_UI).Field("bg_dialogue", &M::bg_dialogue);
  c.Field("characterHolder", &M::characterHolder).Field("dialoguePlace", &M::dialoguePlace);
  c.Field("skeletonGraphic", &M::skeletonGraphic).Field("leftPos", &M::leftPos).Field("rightPos", &M::rightPos);
  c.Field("dialogue_AudioSource", &M::dialogue_AudioSource).Field("firstDialogue", &M::firstDialogue);
  c.Field("isNeshaste", &M::isNeshaste);
  c.Method("DisplayNextDialogue", &M::DisplayNextDialogue).Method("EndDialogue", &M::EndDialogue);
}

// --- set-up and taps

void Bexo_DialogueManager::Start() { engine::Canvas::ForceUpdateCanvases(); }

void Bexo_DialogueManager::Update() {
  // Both flags are needed. inputEnabled is off while a walk or a ring plays, because those
  // sequences advance the dialogue themselves and a tap would skip a line. isDialogueActive keeps
  // taps in the town from reaching DisplayNextDialogue, which would run EndDialogue on the empty
  // queue.
  if (inputEnabled && isDialogueActive && engine::Input::GetMouseButtonDown(0)) DisplayNextDialogue();
}

// --- starting and showing lines

void Bexo_DialogueManager::StartDialogue(const DialogueList& dialogues, std::function<void()> _onComplete) {
  if (New_QuestManager* quests = New_QuestManager::Instance()) quests->DeactivateActivateButtons();
  // Runs beside the dialogue; the first line does not wait for it.
  if (AdsAtStart(New_QuestManager::currentQuestIndex())) StartCoroutine(ShowAds());
  UpdateSpawnedCharactersRotation();
  ShowJoystick(false);
  isDialogueActive = true;
  SetInterfaceShown(false);
  SetPanelOpen(true);
  if (bg_dialogue) bg_dialogue->gameObject().SetActive(true);
  // Lines left from a dialogue that was still running are dropped here, so the new one starts with
  // its own first line.
  dialogueDetailsQueue.clear();
  // The assets are joined in list order and empty entries are skipped: assets of 3 and 2 lines
  // give a queue of 5. The lines are copied, so taking them off the queue leaves the assets whole.
  for (const auto& asset : dialogues)
    if (asset)
      dialogueDetailsQueue.insert(dialogueDetailsQueue.end(), asset->dialogueDetails.begin(),
                                  asset->dialogueDetails.end());
  // Must be stored before the first line is asked for: with no lines at all, DisplayNextDialogue
  // goes straight to EndDialogue, which runs this action.
  OnDialogueComplete = std::move(_onComplete);
  DisplayNextDialogue();
}

void Bexo_DialogueManager::DisplayNextDialogue() {
  // The last line stays up until one more advance finds the queue empty; that advance ends the
  // dialogue.
  if (dialogueDetailsQueue.empty()) return EndDialogue();
  // The music starts before the line's world action, so it also plays under the walk-in.
  if (const auto& music = dialogueDetailsQueue.front().musicClip)
    if (engine::AudioSource* channel = GameSource(&GameManager::situtational_AudioSource)) {
      channel->clip = music;
      channel->loop = dialogueDetailsQueue.front().isLoop;
      channel->Play();
    }
  // The move empties the front entry, so its music has to be read before this. Popping it now
  // means that a later call finds the next line, even while this one is still waiting for its
  // walk-in.
  DialogueDetails line = std::move(dialogueDetailsQueue.front());
  dialogueDetailsQueue.pop_front();
  // The new text is held back until the characters have arrived; until then the panel is closed
  // and taps do nothing.
  if (line.isHavingBetweenCharacters) {
    SetPanelOpen(false);
    ShowHolder(false);
    inputEnabled = false;
    // The line is captured by copy because this call returns before the walk-in is over. The
    // reference to the manager is tested when the action runs, since the manager may be gone by
    // then.
    auto reveal = [self = engine::Ref<Bexo_DialogueManager>(this), line] {
      if (self) self->RevealAfterBetweenCharacters(line);
    };
    // Without a quest manager nobody walks in, so the line is revealed at once; otherwise
    // inputEnabled would stay off and the dialogue would hang.
    if (New_QuestManager* quests = New_QuestManager::Instance())
      quests->SpawnAndMoveCharactersBetweenDialogues(reveal);
    else
      reveal();
  } else {
    ShowLine(line);
  }
  // Done at once for both kinds of line, so the portrait is already set when a delayed text is
  // revealed.
  DisplayCharacter(line.character, line.direction);
  // Comes after DisplayCharacter, which may change the skeleton and initialize the widget; the
  // pose has to go onto the new portrait.
  PlayCharacterAnimation(line.faceState);
  // A started walk advances the dialogue by itself. If it cannot start, the line stays up and
  // waits for a tap like a plain one. A moving line never rings, even with isRinging set.
  if (line.isMoving && StartMovingLine(line)) return;
  if (!line.isMoving && line.isRinging) StartCoroutine(DialogueData_IsRinging());
}

void Bexo_DialogueManager::ShowLine(const DialogueDetails& line) {
  if (dialoguePlace) dialoguePlace->SetText(line.dialogueText);
  if (dialogue_AudioSource) {
    // A silent line still cuts the voice of the line before.
    dialogue_AudioSource->clip = line.dialogueClip;
    if (line.dialogueClip)
      dialogue_AudioSource->Play();
    else
      dialogue_AudioSource->Stop();
  }
  // The test spares the work of gathering the fields while tracing is off.
  if (engine::Trace::Enabled())
    engine::Trace::Emit("dialogue_line", {{"speaker", Named(line.character)},
                                          {"side", Named(line.direction)},
                                          {"expression", Named(line.faceState)},
                                          {"text", line.dialogueText}});
}

// --- world action between lines

void Bexo_DialogueManager::RevealAfterBetweenCharacters(const DialogueDetails& line) {
  // The text is replaced before the panel opens, so the previous line does not show again.
  ShowLine(line);
  SetPanelOpen(true);
  ShowHolder(true);
  New_QuestManager* quests = New_QuestManager::Instance();
  Bexo_CharacterManager* cast = Bexo_CharacterManager::Instance();
  if (quests && cast) {
    // The arrivals join the previous cast, and the list is emptied so that the next walk-in does
    // not add the same characters twice.
    auto& arrived = quests->charactersBetweenDialogues_Spawned;
    cast->previousSpawnedCharacters.insert(cast->previousSpawnedCharacters.end(), arrived.begin(), arrived.end());
    arrived.clear();
  }
  inputEnabled = true;
}

// True means that a sequence now owns the advance and taps are off until it ends; false leaves the
// state untouched.
bool Bexo_DialogueManager::StartMovingLine(const DialogueDetails& line) {
  Bexo_CharacterManager* cast = Bexo_CharacterManager::Instance();
  New_QuestManager* quests = New_QuestManager::Instance();
  if (!cast || !quests || !quests->currentQuest) return false;
  const auto& members = cast->currentSpawnedCharacters;
  const auto& marks = quests->currentQuest->movePoints;
  int i = line.whichOneMovingIndex;
  // One index serves both lists, so it must fit the shorter one: with 3 members and 2 marks, index
  // 2 is refused.
  if (i < 0 || i >= static_cast<int>(members.size()) || i >= static_cast<int>(marks.size())) return false;
  Bexo_CharacterBehaviour* member = members[i].Get();
  if (!member) return false;  // already walked off in an earlier line
  inputEnabled = false;
  // ShowLine has already put this line's voice on the source, so its length is the time to let it
  // finish: a 2.5 second clip delays the walk by 2.5 seconds, a silent line by none.
  float waitTime = dialogue_AudioSource && dialogue_AudioSource->clip ? dialogue_AudioSource->clip->length : 0;
  StartCoroutine(WaitForAudioThenMoveAndContinue(&member->gameObject(), marks[i], member->runSpeed, waitTime));
  return true;
}

engine::Sequence Bexo_DialogueManager::WaitForAudioThenMoveAndContinue(
    engine::Ref<engine::GameObject> characterTransform, Vector3 targetPosition, float moveSpeed, float waitTime) {
  // Held as a reference and tested at each use, because the walker may be destroyed during the
  // waits below.
  engine::Ref<engine::Animator> walker =
      characterTransform ? characterTransform->GetComponent<engine::Animator>() : nullptr;
  // The panel stays open through this wait, so the text can be read while the voice plays.
  co_await engine::Wait(waitTime);
  SetPanelOpen(false);
  ShowHolder(false);
  // The position is read again each frame. The loop ends within kArrival of the mark, or when the
  // walker no longer exists, so a vanished character cannot hold up the dialogue.
  while (characterTransform && Vector3::Distance(characterTransform->transform.position(), targetPosition) >
                                   Bexo_CharacterManager::kArrival) {
    Bexo_CharacterManager::StepTowards(characterTransform->transform, targetPosition, moveSpeed, walker.Get());
    co_await engine::NextFrame();
  }
  SetPanelOpen(true);
  ShowHolder(true);
  if (walker) walker->SetBool("walk", false);
  // The entry in currentSpawnedCharacters is not erased, so the indices used by later lines still
  // point at the same members.
  if (characterTransform) engine::World::Get().Destroy(*characterTransform);
  // Must come before DisplayNextDialogue: the next line may switch taps off for its own action,
  // and setting this afterwards would undo that.
  inputEnabled = true;
  DisplayNextDialogue();
}

// The line that carries the ring is hidden at once, and the following line appears by itself when
// the ring is over.
engine::Sequence Bexo_DialogueManager::DialogueData_IsRinging() {
  SetPanelOpen(false);
  // Cuts the voice that ShowLine may have started for this same line, so that it does not sound
  // over the telephone.
  if (dialogue_AudioSource) dialogue_AudioSource->Stop();
  ShowHolder(false);
  inputEnabled = false;
  // Ring starts the sound while the argument is worked out, and the wait then lasts as long as its
  // clip.
  co_await engine::Wait(Ring());
  SetPanelOpen(true);
  ShowHolder(true);
  inputEnabled = true;
  DisplayNextDialogue();
}

// The list and the action are taken by value because the sequence outlives the call that started
// it; references could dangle after the wait.
engine::Sequence Bexo_DialogueManager::RingingThenStartDialogue(DialogueList dialogues,
                                                                std::function<void()> onComplete) {
  co_await engine::Wait(Ring());
  StartDialogue(dialogues, std::move(onComplete));
}

engine::Sequence Bexo_DialogueManager::ShowAds() {
  co_await engine::Wait(0.75);
  // Tested after the wait, not before, so a hook cleared in the meantime is not called.
  if (showAds) showAds();
}

// --- the end

void Bexo_DialogueManager::EndDialogue() {
  // Everything is put back before the completion action at the bottom runs. That action may start
  // another dialogue, and a reset made after it would close the new one.
  SetPanelOpen(false);
  int index = New_QuestManager::currentQuestIndex();
  if (AdsAtEnd(index)) StartCoroutine(ShowAds());
  ShowJoystick(true);
  // From quest index 20 on, the on-screen interface stays away after dialogues.
  SetInterfaceShown(index < 20);
  if (bg_dialogue) bg_dialogue->gameObject().SetActive(false);
  if (New_QuestManager* quests = New_QuestManager::Instance()) quests->DeactivateActivateButtons();
  if (dialogue_AudioSource) dialogue_AudioSource->Stop();
  // While set, this flag keeps DisplayCharacter from initializing the portrait; clearing it lets
  // the next dialogue do so again.
  isNeshaste = false;
  isDialogueActive = false;
  if (dialoguePlace) dialoguePlace->SetText("");
  if (skeletonGraphic) skeletonGraphic->gameObject().SetActive(false);
  // Taken, not kept: a late sequence of an earlier dialogue ending this one again must not run the
  // caller's next story step a second time.
  if (auto done = std::exchange(OnDialogueComplete, nullptr)) done();
}

void Bexo_DialogueManager::SetPanelOpen(bool open) { SetPair(animator.Get(), "isOpen", "isClose", open); }

void Bexo_DialogueManager::SetInterfaceShown(bool shown) { SetPair(animator_UI.Get(), "appear", "disappear", shown); }

void Bexo_DialogueManager::ShowHolder(bool shown) {
  if (characterHolder) characterHolder->SetActive(shown);
}

// --- portraits and the cast's facing

namespace {

// How one character's portrait is loaded and placed. The values are applied over the defaults of
// the side, so a row holds only what differs.
struct PortraitRow {
  const char* resource;
  engine::Vector2 offset;  // the widget's own anchored position inside its side-placed parent
  Vector3 scale;           // zero: the side's default
  // Cancels the half turn of the right side, so the portrait faces the same way on both.
  bool neverMirrored;
};

// Rows are found by the numeric value of the character, so their order must follow the enum:
// Eskol_Neshaste is 6 and takes the seventh row. A character added in the middle of the enum needs
// its row at the same place.
const PortraitRow* PortraitOf(DialogueDetails::Character character) {
  static const PortraitRow rows[] = {
      {"darvikIstade_SkeletonData", {4, -471}, {}, false},
      {"Lutra_istade_SkeletonData", {16, -419}, {}, false},
      {"Pimsa_SkeletonData", {4, -274.1f}, {}, false},
      {"eskolIstade_SkeletonData", {4, -384}, {0.275f, 0.275f, 1}, false},
      {"darvikNeshaste_SkeletonData", {4, -200}, {1.9f, 1.9f, 1}, false},
      {"lutra_neshaste_SkeletonData", {13, -200}, {1.9f, 1.9f, 1}, false},
      {"eskolNeshaste_SkeletonData", {-11.4f, -188.8f}, {1.9f, 1.9f, 1}, true},
      {"fendo_SkeletonData", {4, -366}, {}, false},
      {"Gostel-final_SkeletonData", {10, -401}, {}, false},
  };
  // The unsigned cast turns a negative value into a huge one, so a single comparison refuses both
  // ends; with 9 rows, 0 to 8 pass.
  auto i = static_cast<size_t>(character);
  return i < std::size(rows) ? &rows[i] : nullptr;
}

}  // namespace

// The side's placement, turn and scale come first and the character's row second, because the row
// may override them. With the order reversed, each special scale would be lost.
void Bexo_DialogueManager::DisplayCharacter(Character _character, Direction _direction) {
  if (!skeletonGraphic) return;
  engine::GameObject& portrait = skeletonGraphic->gameObject();
  engine::Transform& t = portrait.transform;
  portrait.SetActive(true);
  // A direction that is neither side keeps the placement of the line before.
  if (_direction == Direction::Left || _direction == Direction::Right) {
    bool left = _direction == Direction::Left;
    engine::RectTransform* parent =
        t.parent() ? t.parent()->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* anchor = (left ? leftPos : rightPos).Get();
    // The side moves the parent, while the row's offset moves the widget inside it, so the two do
    // not overwrite each other.
    if (parent && anchor) parent->anchoredPosition = anchor->anchoredPosition;
    // A right-side portrait is the mirror image: half a turn about the vertical axis.
    t.localRotation = left ? engine::Quaternion::Identity() : engine::Quaternion::Euler(0, 180, 0);
    t.localScale = {0.3f, 0.3f, 0.3f};
  }
  // A character without a row keeps the skeleton already loaded. For Darvik the offset {4, -471}
  // is placed as {4, 471}.
  if (const PortraitRow* row = PortraitOf(_character)) {
    skeletonGraphic->skeletonDataAsset = engine::Resources::Load<engine::SkeletonData>(row->resource);
    // The table's offsets are y up; the engine's UI space is y down.
    if (auto* own = portrait.GetComponent<engine::RectTransform>()) own->anchoredPosition = {row->offset.x, -row->offset.y};
    // Darvik_Neshaste goes from 0.3 to 1.9 here; Darvik has a zero scale in the table and stays at
    // 0.3.
    if (row->scale != Vector3::Zero()) t.localScale = row->scale;
    if (row->neverMirrored) t.localRotation = engine::Quaternion::Identity();
  }
  // Each pose shows the first frame of its animation.
  skeletonGraphic->timeScale = 0;
  if (skeletonGraphic->skeletonDataAsset && !isNeshaste) {
    portrait.SetActive(true);
    skeletonGraphic->Initialize(true);
  }
}

void Bexo_DialogueManager::PlayCharacterAnimation(FaceState _faceState) {
  std::string name = GetAnimationName(_faceState);
  if (name.empty() || !skeletonGraphic) return;
  // The animation is set to loop, but the zero timeScale from DisplayCharacter holds it still.
  skeletonGraphic->GetAnimationState().SetAnimation(1, name, true);
  if (!engine::Trace::Enabled()) return;
  const auto& rig = skeletonGraphic->skeletonDataAsset;
  const engine::Transform& t = skeletonGraphic->gameObject().transform;
  // The angle is measured from no rotation: a mirrored portrait is 180 degrees away and gives
  // true, an unturned one 0 and gives false.
  engine::Trace::Emit("dialogue_portrait", {{"skeleton", rig ? rig->name : ""},
                                            {"animation", name},
                                            {"mirrored", engine::Quaternion::Angle(t.localRotation, {}) > 90}});
}

// The names are listed by hand because they do not all match the enum: Khoshhal plays
// "idle-khande". Idle and unlisted values share the default.
std::string Bexo_DialogueManager::GetAnimationName(FaceState _faceState) {
  switch (_faceState) {
    case FaceState::Asabani:
      return "idle-asabani";
    case FaceState::Narahat:
      return "idle-narahat";
    case FaceState::Khoshhal:
      return "idle-khande";
    case FaceState::Tajob:
      return "idle-tajob";
    case FaceState::Tars:
      return "idle-tars";
    default:
      return "idle-adi";
  }
}

void Bexo_DialogueManager::UpdateSpawnedCharactersRotation() {
  GameManager* game = GameManager::Instance();
  Bexo_CharacterManager* cast = Bexo_CharacterManager::Instance();
  if (!game || !game->player || !cast) return;
  float playerX = game->player->transform().position().x;
  // With the player at x 5 and a member at x 2 the difference is 3, so the member is left
  // unturned; at player x 1 it gets the half turn, as it does when both are equal. Empty entries
  // are members that have gone.
  for (const auto& member : cast->currentSpawnedCharacters)
    if (member)
      member->transform().SetRotation(playerX - member->transform().position().x > 0
                                          ? engine::Quaternion::Identity()
                                          : engine::Quaternion::Euler(0, 180, 0));
}
