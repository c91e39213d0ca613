/*
 * Builds a quest manager from saved indices and records made in memory, then checks which quest it
 * starts, which button it offers and how it moves on. Progress lives in the saved keys, so a test
 * sets them before the manager's first frame reads them. The later tests cover the info panel that
 * shows the current record, and content errors that must reach the log without stopping the game.
 */
#include "quests/New_QuestManager.h"

#include <limits>

#include "quests/New_QuestData.h"
#include "platform/core/Log.h"
#include "quests/New_QuestPanel.h"
#include "quests/Quest_TriggerPlace.h"
#include "support/GameFixture.h"

using Type = New_QuestData::QuestType;

class QuestManagerTest : public GameFixture {
 protected:
  void MakeQuests(int index, std::vector<std::shared_ptr<New_QuestData>> records) {
    // Saved before the manager exists, because it picks its current quest from this key when it
    // starts.
    engine::SavedKeys::SetInt("currentQuestIndex", index);
    quests = Make("Quests")->AddComponent<New_QuestManager>();
    for (auto* button : {&quests->EnterBtn, &quests->BuyBtn, &quests->Investigate_Btn, &quests->Speak_Btn})
      *button = Make("Button")->AddComponent<engine::Button>();
    for (auto& r : records) quests->quests.push_back(r);
    // The start happens in this frame, so the buttons and records have to be in place by now.
    Frames(1);
  }
  std::vector<bool> ButtonsShown() const {
    std::vector<bool> out;
    for (auto* b : {&quests->EnterBtn, &quests->BuyBtn, &quests->Investigate_Btn, &quests->Speak_Btn})
      out.push_back((*b)->gameObject().activeSelf());
    return out;
  }
  static std::shared_ptr<New_QuestData> Record(Type type = Type::None) {
    auto r = std::make_shared<New_QuestData>();
    r->questActivateButton = type;
    return r;
  }
  New_QuestManager* quests = nullptr;
};

TEST_F(QuestManagerTest, TheRecordsButtonAloneIsOffered) {
  struct Case {
    Type type;
    std::vector<bool> shown;
  };
  for (auto c : {Case{Type::None, {false, false, false, false}}, Case{Type::Enter, {true, false, false, false}},
                 Case{Type::Buy, {false, true, false, false}}, Case{Type::Investigate, {false, false, true, false}},
                 Case{Type::Speak, {false, false, false, true}}}) {
    // The record under test is the fourth, at the saved index 3. Each pass builds a new manager
    // with new buttons, so nothing shown in one case carries over to the next.
    MakeQuests(3, {Record(), Record(), Record(), Record(c.type)});
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, false, false}));  // hidden at the start
    quests->ActivateCurrentQuestButton();
    EXPECT_EQ(ButtonsShown(), c.shown);
    quests->DeactivateActivateButtons();
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, false, false}));
  }
}

TEST_F(QuestManagerTest, AFreshInstallationHasNoPreviousQuest) {
  // Nothing saves a previous index here, so the -1 read below is the default.
  MakeQuests(0, {Record(), Record()});
  EXPECT_EQ(New_QuestManager::previousQuestIndex(), -1);
  EXPECT_EQ(quests->currentQuest, quests->quests[0]);
  EXPECT_EQ(quests->previousQuest, nullptr);
}

TEST_F(QuestManagerTest, MismatchedMidDialogueCastListsGoStraightOn) {
  auto record = Record();
  record->charactersBetweenDialogues.resize(2);
  record->charactersBetweenSpawnPoints.resize(2);
  // One goal for two characters: the lists cannot be paired up, so nobody is spawned or moved.
  record->charactersBetweenGoPoint.resize(1);
  record->charactersBetweenRotationPoints.resize(2);
  MakeQuests(3, {Record(), Record(), Record(), record});
  int done = 0;
  quests->SpawnAndMoveCharactersBetweenDialogues([&done] { ++done; });
  // The callback has run before the call returns, as no frame passes in between, and it ran once,
  // so the dialogue waiting on it can continue.
  EXPECT_EQ(done, 1);
}

TEST_F(QuestManagerTest, SavedIndicesOutOfRangeNeverLeaveThePlayerWithoutAQuest) {
  struct Case {
    int current, previous;
    int startedAt, currentAfterNext, previousAfterNext;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  // An unusable current index starts quest 0 and also discards the saved previous one: -4 and 7
  // both end as 0 after the next quest. With a usable current index the previous one is simply
  // raised, -9 to -8, and the largest int stays as it is instead of overflowing.
  for (auto c : {Case{-3, -4, 0, 1, 0}, Case{std::numeric_limits<int>::min(), 7, 0, 1, 0},
                 Case{0, kMax, 0, 1, kMax}, Case{1, -9, 1, 2, -8}}) {
    SCOPED_TRACE(testing::Message() << c.current << " " << c.previous);
    // Both keys are written anew in each pass, since NextQuest saved its own values in the pass
    // before.
    engine::SavedKeys::SetInt("previousQuestIndex", c.previous);
    MakeQuests(c.current, {Record(Type::Buy), Record(Type::Buy), Record(Type::Buy)});
    EXPECT_EQ(quests->currentQuest, quests->quests[c.startedAt]);
    quests->NextQuest();
    EXPECT_EQ(New_QuestManager::currentQuestIndex(), c.currentAfterNext);
    EXPECT_EQ(New_QuestManager::previousQuestIndex(), c.previousAfterNext);
    EXPECT_EQ(quests->currentQuest, quests->quests[c.currentAfterNext]);
  }
}

TEST_F(QuestManagerTest, PanelFillsTheWidgetsItHas) {
  auto record = Record(Type::Buy);
  record->coinRequirement = 120;
  record->coinAfter_ADS = 80;
  record->questInfoPanel = "یک نان بخر.";
  // One empty dialogue is enough: the panel needs either a before-buy or an after-buy list to open
  // at all.
  record->afterBuyDialogues.push_back(std::make_shared<Bexo_DialogueData>());
  MakeQuests(3, {Record(), Record(), Record(), record});
  // Made hidden, so being active later proves that OpenInfoPanel showed it. Its other widgets stay
  // unset and must be skipped.
  auto* panel = Make("Panel", nullptr, false)->AddComponent<New_QuestPanel>();
  panel->coinRequirementText = Make("Price")->AddComponent<engine::RtlText>();
  panel->coinRequirementText_Ads = Make("PriceAds")->AddComponent<engine::RtlText>();
  panel->questInfoText = Make("Info")->AddComponent<engine::RtlText>();
  panel->OpenInfoPanel();  // no before-buy dialogue: the panel opens at once
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->coinRequirementText->text(), "120");
  EXPECT_EQ(panel->coinRequirementText_Ads->text(), "80");
  EXPECT_EQ(panel->questInfoText->text(), "یک نان بخر.");
  // Closed first, so that the last check can tell a panel that stayed shut from one still open.
  panel->ClosePanel();

  // The manager shares this record, so clearing the list here changes what the panel sees.
  record->afterBuyDialogues.clear();  // neither list: opening does nothing
  panel->OpenInfoPanel();
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(QuestManagerTest, AnEmptyRecordOrABrokenTriggerTemplateIsReportedNotFollowed) {
  std::vector<std::string> errors;
  // Collects errors alone; other log types are ignored, so the counts below stay exact.
  engine::Log::Stream().Add(this, [&errors](const std::string& message, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Error) errors.push_back(message);
  });
  // The saved index points at the null record, which gives one error naming its place and no
  // current quest.
  MakeQuests(1, {Record(), nullptr});
  EXPECT_EQ(quests->currentQuest, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("quests[1]"), std::string::npos);

  auto broken = std::make_shared<engine::TemplateAsset>();
  broken->file = "templates/QuestTrigger.json";
  // Valid JSON with an unknown component type, so the failure comes when the template is built,
  // not when it is parsed.
  broken->objects = nlohmann::json::parse(R"([{"name": "T", "components": [{"type": "NoSuchThing"}]}])");
  quests->quests[1] = Record(Type::Buy);
  quests->questTriggerTemplate = broken;
  quests->StartQuest();
  // The quest is still taken when its trigger cannot be made; what is missing is the trigger, and
  // one more error says why.
  EXPECT_EQ(quests->currentQuest, quests->quests[1]);
  EXPECT_FALSE(quests->currentQuestTrigger);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("NoSuchThing"), std::string::npos);
  // The listener refers to the local error list, so it must be gone before that list is.
  engine::Log::Stream().Remove(this);
}
