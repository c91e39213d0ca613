/*
 * Checks when the main music starts and stops as scenes load and the current quest index changes.
 * The fixture puts a music manager and its audio source on one object, and each test then moves
 * the index or loads scenes and looks at the source a frame later.
 */
#include "audio/MainMusicManager.h"

#include "platform/core/SceneManager.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"
#include "support/GameFixture.h"

class MainMusicManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    // Only Gameplay gets a quest manager, so a test that loads no scene runs without one. Eight
    // records keep the indices used here, up to 4, within the list.
    world.sceneBuilder = [](engine::Scene& scene) {
      if (scene.name() != "Gameplay") return;
      auto* quests = scene.CreateObject("Quests")->AddComponent<New_QuestManager>();
      for (int i = 0; i < 8; ++i) quests->quests.push_back(std::make_shared<New_QuestData>());
    };
    auto* kept = Make("MainMusic");
    source = kept->AddComponent<engine::AudioSource>();
    clip = std::make_shared<engine::AudioClip>();
    clip->length = 30;
    music = kept->AddComponent<MainMusicManager>();
    music->mainMusic_Clip = clip;
    music->main_AudioSource = source;
  }
  void Load(const std::string& scene, bool additive = false) {
    if (additive)
      engine::SceneManager::LoadSceneAdditive(scene);
    else
      engine::SceneManager::LoadScene(scene);
    Frames(1);
  }
  engine::AudioSource* source = nullptr;
  std::shared_ptr<engine::AudioClip> clip;
  MainMusicManager* music = nullptr;
};

TEST_F(MainMusicManagerTest, TownAtQuestZeroIsSilentUntilTheIndexMovesToOne) {
  Load("Gameplay");
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  New_QuestManager::SetCurrentQuestIndex(1);
  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip, clip);
}

TEST_F(MainMusicManagerTest, HomeScenesStopItAndAQuestChangeThereStartsItAgain) {
  New_QuestManager::SetCurrentQuestIndex(3);
  Load("Gameplay");
  EXPECT_TRUE(source->isPlaying());
  const uint64_t townPlay = source->playSerial();
  Load("Home_Inner", true);
  EXPECT_FALSE(source->isPlaying());
  New_QuestManager::SetCurrentQuestIndex(4);
  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  // A town load plays from the beginning even when the music is already on.
  Load("Gameplay");
  // The quest change at home accounts for one play after townPlay, so the load must add another:
  // from 1, the serial must pass 2.
  EXPECT_GT(source->playSerial(), townPlay + 1);
}

TEST_F(MainMusicManagerTest, WithoutAQuestManagerTheIndexIsNotFollowed) {
  New_QuestManager::SetCurrentQuestIndex(2);
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  // The saved index is 2, yet -1 remains because no index was taken over.
  EXPECT_EQ(music->lastQuestIndex, -1);
}
