// The town's dialogue panel with everything the sequencer reaches: the player and its joystick, the game
// manager's music and ringing sources, the cast manager and a quest manager on the fixture's cast quest.
#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "cast/Bexo_CharacterManager.h"
#include "dialogue/Bexo_DialogueManager.h"
#include "flow/GameManager.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"
#include "support/GameFixture.h"
#include "support/StoryFixture.h"

// A base for tests that need a running dialogue. The constructor wires the components to each
// other and then runs one frame, so each test begins after start-up.
class DialogueWorld : public GameFixture {
 protected:
  DialogueWorld() {
    // Set before anything is built, because the portrait rigs are loaded from the project's
    // assets, while the dialogues and sounds come through story::Load.
    world.assetsDir = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";  // the portrait rigs
    player = Make("Player")->AddComponent<PlayerMovement>();
    player->joystick = Make("Joystick")->AddComponent<engine::Joystick>();
    game = Make("GameManager")->AddComponent<GameManager>();
    game->player = player;
    game->situtational_AudioSource = Make("Music")->AddComponent<engine::AudioSource>();
    game->ringing_AudioSource = Make("Ring")->AddComponent<engine::AudioSource>();
    game->ringing_AudioSource->clip = story::Load<engine::AudioClip>("audio/ring_2s.wav");
    cast = Make("Cast")->AddComponent<Bexo_CharacterManager>();
    cast->playerTransform = &player->gameObject();
    // Large enough that a guest who has finished walking in is not removed during a test for being
    // far from the player.
    cast->distanceToRemove = 100;
    quests = Make("Quests")->AddComponent<New_QuestManager>();
    quests->quests = {story::Load<New_QuestData>("quests/cast.json")};
    BuildPanel();
    // Has to be last: components start in this frame and must find their references set.
    // Afterwards the tests find two members in the cast.
    Frames(1);
  }
  // The trace and showAds are static and outlive the fixture, so they are reset here even when a
  // test stops early; a leftover hook would be called by the next test.
  ~DialogueWorld() override {
    engine::Trace::Close();
    Bexo_DialogueManager::showAds = nullptr;
  }

  void BuildPanel() {
    engine::GameObject* panel = Make("DialoguePanel");
    dialogue = panel->AddComponent<Bexo_DialogueManager>();
    dialogue->animator = panel->AddComponent<engine::Animator>();
    dialogue->animator_UI = Make("Interface")->AddComponent<engine::Animator>();
    dialogue->bg_dialogue = Make("Backdrop", panel, false)->AddComponent<engine::Image>();
    dialogue->characterHolder = Make("Holder", panel);
    dialogue->dialoguePlace = Make("Text", panel)->AddComponent<engine::RtlText>();
    dialogue->dialogue_AudioSource = panel->AddComponent<engine::AudioSource>();
    // The side object is what moves between left and right, while the portrait below it carries
    // its own offset, scale and mirroring. Both hang under the holder, so hiding that hides them.
    engine::GameObject* side = Make("Side", dialogue->characterHolder.Get());
    sideRect = side->AddComponent<engine::RectTransform>();
    engine::GameObject* portrait = Make("Portrait", side, false);
    portrait->AddComponent<engine::RectTransform>();
    dialogue->skeletonGraphic = portrait->AddComponent<engine::SkeletonGraphic>();
    dialogue->leftPos = Make("Left")->AddComponent<engine::RectTransform>();
    dialogue->leftPos->anchoredPosition = {-400, 0};
    dialogue->rightPos = Make("Right")->AddComponent<engine::RectTransform>();
    dialogue->rightPos->anchoredPosition = {400, 0};
  }

  // A null name becomes a null entry in the list, which lets a test put a missing asset between
  // real ones.
  DialogueList Lines(std::initializer_list<const char*> files) {
    DialogueList out;
    for (const char* f : files) out.push_back(f ? story::Load<Bexo_DialogueData>(f) : nullptr);
    return out;
  }
  // Starts a dialogue whose completion counts into `completed`.
  void Start(const DialogueList& list) {
    dialogue->StartDialogue(list, [this] { ++completed; });
  }
  // Press and release go into separate frames, so a tap costs two frames of game time, which
  // matters where a test waits close to a limit.
  void Tap() {
    engine::Input::QueuePointer(engine::Input::PointerPhase::Down, {640, 360});
    Frames(1);
    engine::Input::QueuePointer(engine::Input::PointerPhase::Up, {640, 360});
    Frames(1);
  }

  std::string Text() const { return dialogue->dialoguePlace->text(); }
  // Both flags are checked, so this is not the opposite of PanelClosed: with the two flags equal,
  // both helpers return false.
  bool PanelOpen() const { return dialogue->animator->GetBool("isOpen") && !dialogue->animator->GetBool("isClose"); }
  bool PanelClosed() const { return !dialogue->animator->GetBool("isOpen") && dialogue->animator->GetBool("isClose"); }
  bool InterfaceShown() const {
    return dialogue->animator_UI->GetBool("appear") && !dialogue->animator_UI->GetBool("disappear");
  }
  bool HolderShown() const { return dialogue->characterHolder->activeSelf(); }
  // Empty as soon as the source stops, even if its clip is still set, so it tells what can be
  // heard now rather than what was last assigned.
  std::string Voice() const {
    auto& v = *dialogue->dialogue_AudioSource;
    return v.isPlaying() && v.clip ? v.clip->name : "";
  }

  void OpenTrace() { engine::Trace::Open(dir / "trace.jsonl"); }
  // Trace lines of one event, read back from the file written so far.
  std::vector<nlohmann::json> Traced(const std::string& ev) {
    // Closing first gets the lines written out to the file, but it also ends the recording: later
    // events are not traced unless OpenTrace is called again.
    engine::Trace::Close();
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string l; std::getline(in, l);)
      if (auto j = nlohmann::json::parse(l); j["ev"] == ev) out.push_back(j);
    return out;
  }

  // Plain pointers to components whose objects live in the world; they are valid once the
  // constructor has filled them in.
  PlayerMovement* player;
  GameManager* game;
  Bexo_CharacterManager* cast;
  New_QuestManager* quests;
  Bexo_DialogueManager* dialogue;
  engine::RectTransform* sideRect;
  // Adds up over all dialogues begun with Start in one test and is not reset, so a second dialogue
  // is expected to bring it to 2.
  int completed = 0;
};
