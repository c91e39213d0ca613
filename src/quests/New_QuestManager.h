// Drives the story: starts the quest at the saved index, offers its button, takes it, ends it and starts
// the next; plays the ending once past the last quest. Also hosts the cutscene sequences between dialogues.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/RtlText.h"

struct New_QuestData;
class New_QuestPanel;
class Quest_TriggerPlace;
class Bexo_CharacterBehaviour;

class New_QuestManager : public engine::Component {
 public:
  static New_QuestManager* Instance() { return _refrence.Get(); }

  engine::Ref<New_QuestPanel> questPanel;
  engine::Ref<engine::Button> EnterBtn;
  engine::Ref<engine::Button> BuyBtn;
  engine::Ref<engine::Button> Investigate_Btn;
  engine::Ref<engine::Button> Speak_Btn;
  engine::Ref<Quest_TriggerPlace> currentQuestTrigger;
  std::shared_ptr<const engine::TemplateAsset> questTriggerTemplate;
  engine::Ref<engine::RtlText> currentQuestText;
  engine::Ref<engine::RtlText> End_questText;
  std::vector<std::shared_ptr<const New_QuestData>> quests;
  std::shared_ptr<const New_QuestData> currentQuest;
  std::shared_ptr<const New_QuestData> previousQuest;
  engine::Event<> OnQuestStarted;
  bool isOneTimeEndedPlayed = false;
  std::string hasPlayedKey = "DisableAfterAnimation_HasPlayed";
  std::vector<engine::Ref<Bexo_CharacterBehaviour>> charactersBetweenDialogues_Spawned;

  // Over the saved keys "currentQuestIndex" (0 when absent) and "previousQuestIndex" (-1 when absent).
  static int currentQuestIndex();
  static void SetCurrentQuestIndex(int value);
  static int previousQuestIndex();
  static void SetPreviousQuestIndex(int value);
  // Equal to or beyond the number of records.
  bool IsPastLastQuest() const { return currentQuestIndex() >= static_cast<int>(quests.size()); }

  void StartQuest();
  void ActivateCurrentQuestButton();
  void DeactivateActivateButtons();
  void AcceptQuest();
  void NextQuest();
  void PostQuestActions(const New_QuestData& questData);
  void SpawnAndMoveCharactersBetweenDialogues(std::function<void()> completion);

  // Cutscenes: each is started on a host component (usually this one) and ends with it.
  engine::Sequence RingingThenStartDialogue();
  engine::Sequence BlackPageAppearThenStartDialogue();
  engine::Sequence HomeTransitionWithDialogues();
  engine::Sequence AnyHomeBlackPage();
  engine::Sequence AfterChangeSceneDialogue();
  engine::Sequence ActiveBlackPageAndAfterWhileTextObj();
  engine::Sequence ActiveTrueBlackPageWithDelay();
  engine::Sequence EndGame();

  static void Describe(engine::ClassInfo<New_QuestManager>& c);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowEndLabel();
  void PlaceQuestTrigger();
  void RunIndexHooks(int index);
  // Both indices on by one, the cast handed over for removal, the next quest started.
  void AdvanceAndStart();
  // The end of a home dialogue: back to town, with the dialogue trigger and the greeting the quests ask for.
  void HomeDialogueDone(bool yard);

  static inline engine::Ref<New_QuestManager> _refrence;
};
