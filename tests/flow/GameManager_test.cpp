/*
 * Builds a small town around the game manager and checks where the player is placed, what loading
 * the yard hides, how the ending music swells, and when the menu loads. The town gets a saved
 * quest index and eight quests with different spawn points, so a position tells which quest was
 * used. Placement depends on the game manager listening before the quest manager announces its
 * quest, and the tests run with and without that start order. The remaining checks step time
 * around each wait.
 */
#include "flow/GameManager.h"

#include "homes/YardSceneCharacterDisabler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"
#include "support/GameFixture.h"

using engine::Vector3;

class GameManagerTest : public GameFixture {
 protected:
  // The classes without the start order: each test that relies on the order sets it.
  GameManagerTest() : GameFixture([](engine::World&) { RegisterGameClasses(); }) {}
  // The quest manager is made first, so only the start order lets the game manager subscribe in time.
  void MakeTown(int index) {
    // Saved before the quest manager is made, because the manager takes its index from the store
    // when it starts.
    engine::SavedKeys::SetInt("currentQuestIndex", index);
    quests = Make("Quests")->AddComponent<New_QuestManager>();
    for (int i = 0; i < 8; ++i) {
      auto record = std::make_shared<New_QuestData>();
      // Quest i spawns the player at x = 10 * i, so index 5 must give 50 and index 6 would give
      // 60.
      record->questSpawnPoint = {10.0f * i, 0, 5};
      record->questSpawnPoint_playerRotation = engine::Quaternion::Euler(0, 90, 0);
      // The yard built below has three people, so only index 0 names one of them. 5 and -1 lie
      // outside the list and must be skipped without harm.
      record->yard_DisabledCharacterIndex = {0, 5, -1};
      quests->quests.push_back(record);
    }
    game = Make("Game")->AddComponent<GameManager>();
    player = Make("Player")->AddComponent<PlayerMovement>();
    game->player = player;
    game->blackPage = Make("BlackPage", nullptr, false);
    auto* camera = Make("Camera")->AddComponent<engine::Camera>();
    game->initialCameraSetup = Make("CameraSetup")->AddComponent<InitialCameraSetup>();
    game->initialCameraSetup->initialCamera = camera;
    // All components start in this frame, so a start order has to be set before this function is
    // called.
    Frames(1);
  }
  New_QuestManager* quests = nullptr;
  GameManager* game = nullptr;
  PlayerMovement* player = nullptr;
};

TEST_F(GameManagerTest, PlayerPlacedAtTheFirstQuestsSpawnPointOncePerTownLoad) {
  SetGameStartOrder(world);
  MakeTown(5);
  EXPECT_TRUE(game->isPlayerSpawned);
  EXPECT_EQ(player->transform().position(), Vector3(50, 0, 5));
  EXPECT_NEAR(player->transform().rotation().EulerAngles().y, 90, 1e-3);
  // The next quest would place the player at x = 60. Staying at 50 shows that only the first quest
  // after a load moves the player.
  quests->NextQuest();
  EXPECT_EQ(New_QuestManager::currentQuestIndex(), 6);
  EXPECT_EQ(player->transform().position(), Vector3(50, 0, 5));
}

TEST_F(GameManagerTest, WithoutTheStartOrderThePlayerStaysWhereItWas) {
  // The quest manager was made first and also starts first here, so its quest is announced before
  // the game manager listens, and the player is left at the origin.
  MakeTown(5);
  EXPECT_FALSE(game->isPlayerSpawned);
  EXPECT_EQ(player->transform().position(), Vector3(0, 0, 0));
}

TEST_F(GameManagerTest, YardLoadHidesTheQuestsPeopleAndTheTownCamera) {
  // The builder fills a scene as it loads, so it has to be in place before the yard is requested.
  // Other scenes stay empty.
  world.sceneBuilder = [](engine::Scene& scene) {
    if (scene.name() != "Home_Yard") return;
    auto* disabler = scene.CreateObject("Cast")->AddComponent<YardSceneCharacterDisabler>();
    for (const char* name : {"A", "B", "C"}) disabler->sceneCharacters.push_back(scene.CreateObject(name));
  };
  MakeTown(5);
  game->Load_YardScene();
  Frames(2);
  auto* yard = engine::SceneManager::GetSceneByName("Home_Yard");
  ASSERT_NE(yard, nullptr);
  EXPECT_FALSE(yard->Find("A")->activeSelf());
  EXPECT_TRUE(yard->Find("B")->activeSelf());
  EXPECT_TRUE(yard->Find("C")->activeSelf());
  EXPECT_FALSE(game->initialCameraSetup->initialCamera->gameObject().activeSelf());
  EXPECT_FALSE(game->blackPage->activeSelf());  // the player's own home leaves the page to its caller
}

TEST_F(GameManagerTest, EndingVolumeRisesLinearlyAndEndsExactly) {
  MakeTown(5);
  auto* source = Make("Music")->AddComponent<engine::AudioSource>();
  source->volume = 0.1f;
  // The volume goes from 0.1 to 0.5 in 2.5 s, so halfway, at 1.25 s, it is 0.1 + 0.4 / 2 = 0.3.
  // The second wait runs to 2.75 s and would reveal a rise past the target.
  game->StartCoroutine(game->IncreaseEndingVolume(source, 0.5f, 2.5f));
  Seconds(1.25);
  EXPECT_NEAR(source->volume, 0.3f, 0.01f);
  Seconds(1.5);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
}

TEST_F(GameManagerTest, MenuFromThePauseRunsAtNormalSpeedAndTheOtherWaitsSixSeconds) {
  MakeTown(5);
  // The clock stands still as it does in a pause. The speed must be back at 1 right after the
  // call, or the menu would load into a frozen game.
  engine::Time::SetTimeScale(0);
  game->LoadMenu_Pause();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Frames(1);
  EXPECT_TRUE(engine::SceneManager::IsLoaded("Menu"));

  // A Menu scene is already loaded, so its presence proves nothing from here on. The town is built
  // inside it, and its Game object serves as a marker: present at 5.9 s, gone at 6.1 s when a
  // fresh Menu has replaced the scene.
  MakeTown(5);
  game->LoadMainMenu();
  Seconds(5.9);
  EXPECT_NE(engine::SceneManager::GetSceneByName("Menu")->Find("Game"), nullptr);
  Seconds(0.2);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Menu")->Find("Game"), nullptr);
}

TEST_F(GameManagerTest, TakingControlHidesTheJoystickAndStopsThePlayer) {
  MakeTown(5);
  auto* stick = Make("Joystick")->AddComponent<engine::Joystick>();
  player->joystick = stick;
  game->DisablePlayerControl();
  EXPECT_FALSE(stick->gameObject().activeSelf());
  EXPECT_FALSE(player->canMove);
}
