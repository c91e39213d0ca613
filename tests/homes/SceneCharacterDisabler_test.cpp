/*
 * Checks which listed characters are hidden for a set of indices, and which component Instance()
 * returns as disablers come and go. The fixture builds one disabler with three characters, and
 * Shown() reads their active flags in list order.
 */
#include "homes/YardSceneCharacterDisabler.h"

#include "support/GameFixture.h"

class SceneCharacterDisablerTest : public GameFixture {
 protected:
  void SetUp() override {
    disabler = Make("Cast")->AddComponent<YardSceneCharacterDisabler>();
    for (const char* name : {"A", "B", "C"}) disabler->sceneCharacters.push_back(Make(name));
  }
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (auto& person : disabler->sceneCharacters) out.push_back(person->activeSelf());
    return out;
  }
  YardSceneCharacterDisabler* disabler = nullptr;
};

TEST_F(SceneCharacterDisablerTest, HidesListedPeopleInRangeOnly) {
  struct Case {
    std::vector<int> index;
    std::vector<bool> shown;
  };
  // Index 3 is one past the end and is skipped like -1 and 99, while 0 in the same list still
  // hides "A". A repeated index hides its character once and does no more.
  for (auto& c : std::vector<Case>{{{}, {true, true, true}},
                                   {{-1, 0, 99}, {false, true, true}},
                                   {{2, 2}, {true, true, false}},
                                   {{3, -5}, {true, true, true}}}) {
    // The call only hides people, so each case has to start with everyone shown again.
    for (auto& person : disabler->sceneCharacters) person->SetActive(true);
    disabler->DisableCharactersFromIndices(c.index);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(SceneCharacterDisablerTest, TheLiveInstanceIsTheSceneLoadedLast) {
  EXPECT_EQ(YardSceneCharacterDisabler::Instance(), disabler);
  auto* newer = Make("Cast2")->AddComponent<YardSceneCharacterDisabler>();
  EXPECT_EQ(YardSceneCharacterDisabler::Instance(), newer);
  world.Destroy(newer->gameObject());
  Frames(1);
  // The first disabler still exists here, yet Instance() does not fall back to it once the newer
  // one is gone.
  EXPECT_EQ(YardSceneCharacterDisabler::Instance(), nullptr);
}
