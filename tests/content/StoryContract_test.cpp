// The game's own story against the quest indices the code names, and its voices: the quest list of the town,
// the records it loads, the scene fields the story fills, and a voice clip for every dialogue line.
#include <cmath>
#include <fstream>
#include <set>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "dialogue/Bexo_DialogueData.h"
#include "quests/New_QuestData.h"
#include "support/GameFixture.h"
#include "support/StoryFixture.h"

using Q = New_QuestData;

namespace {

const std::filesystem::path kRealAssets = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";

nlohmann::json Scene(const std::string& name) {
  return nlohmann::json::parse(std::ifstream(kRealAssets / "scenes" / (name + ".json")));
}

// The first component of `type` in a scene, and the object holding it.
struct Found {
  nlohmann::json object, component;
};
Found Find(const nlohmann::json& scene, const std::string& type) {
  for (auto& o : scene["objects"])
    for (auto& c : o.value("components", nlohmann::json::array()))
      if (c["type"] == type) return {o, c};
  return {};
}

size_t Lines(const DialogueList& list) {
  size_t n = 0;
  for (auto& d : list) n += d ? d->dialogueDetails.size() : 0;
  return n;
}

DialogueList Dialogues(const nlohmann::json& paths) {
  DialogueList out;
  for (auto& p : paths) out.push_back(story::Load<Bexo_DialogueData>(p.get<std::string>(), kRealAssets));
  return out;
}

bool AtHome(const Q& q) { return q.isAtHome_Yard || q.isAtHome_Inner; }
bool OpensACutscene(const Q& q) { return AtHome(q) || q.isAtHome_ZARN || q.isEndPart; }

class StoryContractTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    town = Scene("Gameplay");
    auto list = Find(town, "New_QuestManager").component["quests"];
    for (auto& path : list)
      quests.push_back(story::Load<Q>(path.get<std::string>(), kRealAssets));
  }
  const Q& At(size_t i) { return *quests.at(i); }

  nlohmann::json town;
  std::vector<std::shared_ptr<const Q>> quests;
};

TEST_F(StoryContractTest, TheQuestListFitsTheIndicesTheCodeNames) {
  ASSERT_GE(quests.size(), 23u);
  for (size_t i = 0; i < quests.size(); ++i) ASSERT_TRUE(quests[i]) << i;

  // The opening and the greetings: each greeting plays the record before it, whose way back must speak.
  EXPECT_GT(Lines(Dialogues(Find(town, "Bexo_DialogueManager").component["firstDialogue"])), 0u);
  for (int i : {1, 9, 12, 16, 19}) EXPECT_GT(Lines(At(i - 1).backToGameplayFromAnyHome), 0u) << "greeting at " << i;
  // Where the story moves on by itself (greeting, refill, deliveries), no quest button offers another path.
  for (int i : {1, 2, 3, 12, 16}) EXPECT_EQ(At(i).questActivateButton, Q::QuestType::None) << i;

  // 2 and 3: the work. The refill at the post moves 2 on, so its place is the post.
  auto post = Find(town, "Gameplay_Post").object["position"];
  ASSERT_TRUE(post.is_array());
  EXPECT_LT(std::hypot(At(2).questPos.x - post[0].get<float>(), At(2).questPos.z - post[2].get<float>()), 5.0f);
  auto work = Find(town, "Gameplay_Capacity").component;
  EXPECT_GE(work["fullCircles"].size(), 3u);
  EXPECT_GT(Lines(Dialogues(work["betweenGameplayDialogues"])), 0u);

  // 4: the first paid quest, within the 1000 coins of a new player and the 60 of the three deliveries.
  EXPECT_EQ(At(4).questActivateButton, Q::QuestType::Buy);
  EXPECT_GT(At(4).coinRequirement, 0);
  EXPECT_LE(At(4).coinRequirement, 1060);
  EXPECT_FALSE(OpensACutscene(At(4)) || At(4).isOnlyDialogue);

  // 8: a home visit; 9 an ordinary quest at its place.
  EXPECT_TRUE(AtHome(At(8)));
  EXPECT_NE(At(9).questActivateButton, Q::QuestType::None);
  EXPECT_FALSE(OpensACutscene(At(9)));
  EXPECT_GT(Lines(At(9).beforeBuyDialogues) + Lines(At(9).afterBuyDialogues), 0u);

  // 10: opened, it goes through the black page to the first Zarn yard.
  EXPECT_TRUE(At(10).isAtHome_ZARN);
  EXPECT_FALSE(AtHome(At(10)) || At(10).isOnlyDialogue);
  EXPECT_GT(Lines(At(10).beforeBuyDialogues), 0u);
  EXPECT_GT(Lines(At(10).afterBuyDialogues), 0u);
  EXPECT_GT(Lines(At(10).yardDialogues), 0u);

  // 15: both home flags, reached from its before-buy dialogue.
  EXPECT_TRUE(At(15).isAtHome_Yard && At(15).isAtHome_Inner);
  EXPECT_FALSE(At(15).isOnlyDialogue);
  EXPECT_GT(Lines(At(15).beforeBuyDialogues), 0u);

  // 17: no trigger is used before it, so the saved trigger index is 0 when it starts, and that trigger has the
  // walk-in dialogue; a ringing trigger would skip 18.
  for (int i = 0; i < 17; ++i) EXPECT_FALSE(At(i).isDialogueTrigger) << i;
  EXPECT_FALSE(At(17).isRinging);
  auto triggers = Find(town, "Bexo_DialogueTriggerManager").component["dialogueTriggers"];
  ASSERT_GE(triggers.size(), 1u);
  bool found = false;
  for (auto& o : town["objects"])
    if (o.value("id", "") == triggers[0]) {
      found = true;
      EXPECT_FALSE(o.value("active", true)) << "the first trigger is shown by quest 17";
      for (auto& c : o["components"]) {
        if (c["type"] == "New_DialogueTrigger") {
          EXPECT_GT(Lines(Dialogues(c["triggerDialogues"])), 0u);
        }
      }
    }
  EXPECT_TRUE(found);

  // 18: a home visit whose way back greets at 19.
  EXPECT_TRUE(AtHome(At(18)));

  // 20 to the end: the later Zarn yard, the inner rooms, one record per mark.
  EXPECT_TRUE(At(20).isEndPart);
  EXPECT_GT(Lines(At(20).beforeBuyDialogues), 0u);
  EXPECT_GT(Lines(At(20).afterBuyDialogues), 0u);
  EXPECT_GT(Lines(At(21).zarnHomeInnerDialogue), 0u);
  for (size_t i = 21; i < quests.size(); ++i) EXPECT_GT(Lines(At(i).afterBuyDialogues), 0u) << i;
  auto inner = Find(Scene("Home_Zarn"), "Zarn_HomeManager").component;
  if (!inner.is_null()) {
    EXPECT_EQ(quests.size(), 22 + inner["waypoints"].size()) << "21 + one record per inner mark + 1";
    EXPECT_GE(inner["nextButtons"].size(), inner["waypoints"].size());
  }

  // The return to town would repeat a home quest that walks its cast.
  for (size_t i = 0; i < quests.size(); ++i) EXPECT_FALSE(AtHome(At(i)) && At(i).isMoving) << i;
}

TEST_F(StoryContractTest, PricesArePaidByAFewDeliveries) {
  ASSERT_FALSE(quests.empty());
  // After the first purchase nothing asks for more than ten deliveries of 20 coins, and the price after an ad
  // is lower.
  for (size_t i = 0; i < quests.size(); ++i) {
    const Q& q = At(i);
    if (q.coinRequirement == 0) continue;
    if (i > 4) {
      EXPECT_LE(q.coinRequirement, 200) << i;
    }
    EXPECT_LT(q.coinAfter_ADS, q.coinRequirement) << i;
    EXPECT_GT(Lines(q.dontHaveEnoughCoinDialogues), 0u) << i;
  }
}

TEST_F(StoryContractTest, EveryLineHasItsOwnVoiceClip) {
  std::set<std::string> clips;
  for (const auto& f : std::filesystem::directory_iterator(kRealAssets / "dialogues")) {
    if (f.path().extension() != ".json") continue;
    auto json = nlohmann::json::parse(std::ifstream(f.path()));
    auto lines = story::Load<Bexo_DialogueData>("dialogues/" + f.path().filename().string(), kRealAssets);
    ASSERT_EQ(lines->dialogueDetails.size(), json["dialogueDetails"].size());
    for (size_t n = 0; n < lines->dialogueDetails.size(); ++n) {
      SCOPED_TRACE(f.path().filename().string() + " line " + std::to_string(n));
      const auto& line = lines->dialogueDetails[n];
      EXPECT_FALSE(line.dialogueText.empty());
      ASSERT_TRUE(line.dialogueClip);
      EXPECT_GT(line.dialogueClip->length, 0.2f);
      std::string clip = json["dialogueDetails"][n].value("dialogueClip", "");
      EXPECT_EQ(clip, "audio/voices/" + f.path().stem().string() + "_" + std::to_string(n) + ".ogg");
      EXPECT_TRUE(clips.insert(clip).second) << "shared clip";
    }
  }
  EXPECT_FALSE(clips.empty());
}

}  // namespace
