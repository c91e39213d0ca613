/*
 * Pauses and resumes play through the pause panel and checks that game time, not just the picture,
 * stands still. A waiting sequence and a moving player serve as clocks: both must halt during the
 * pause and carry on afterwards. Leaving for the menu has to set the speed back to normal first,
 * since its own delay runs on the same clock.
 */
#include "flow/Pause_GamePlay.h"

#include "player/PlayerMovement.h"
#include "platform/core/SceneManager.h"
#include "support/GameFixture.h"

class PauseTest : public GameFixture {
 protected:
  void SetUp() override {
    auto* panel = Make("PauseBG", nullptr, false);
    pause = Make("Pause")->AddComponent<Pause_GamePlay>();
    pause->pauseBG = panel;
    auto* stickObject = Make("Joystick");
    stick = stickObject->AddComponent<engine::Joystick>();
    player = Make("Player")->AddComponent<PlayerMovement>();
    player->joystick = stick;
    Frames(1);
  }
  Pause_GamePlay* pause = nullptr;
  PlayerMovement* player = nullptr;
  engine::Joystick* stick = nullptr;
};

TEST_F(PauseTest, PauseFreezesWaitsAndMovementResumeContinues) {
  // A sequence with a plain one-second wait, which shows whether waits are held by the pause.
  struct Waiter : engine::Component {
    bool done = false;
    engine::Sequence Run() {
      co_await engine::Wait(1.0);
      done = true;
    }
  };
  auto* waiter = Make("Waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->Run());
  stick->SetInput({1, 0});
  Seconds(0.5);
  pause->Pause();
  EXPECT_TRUE(pause->pauseBG->activeSelf());
  float x = player->transform().position().x;
  // Frames keep running for these five seconds but add no game time. The wait stays at 0.5 s, so
  // after resuming 0.45 s brings it to 0.95 and another 0.1 s finishes it.
  Seconds(5);
  EXPECT_FALSE(waiter->done);
  EXPECT_EQ(player->transform().position().x, x);
  pause->Resume();
  EXPECT_FALSE(pause->pauseBG->activeSelf());
  Seconds(0.45);
  EXPECT_FALSE(waiter->done);
  Seconds(0.1);
  EXPECT_TRUE(waiter->done);
  EXPECT_GT(player->transform().position().x, x);
}

TEST_F(PauseTest, BackToMenuAtNormalSpeedTwoSecondsLater) {
  bool menuLoaded = false;
  world.sceneLoaded.Add(this, [&](const std::string& name) { menuLoaded |= name == "Menu"; });
  pause->Pause();
  pause->BackToMenu();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The two seconds count from the call, at normal speed: no menu at 1.95 s, loaded by 2.05 s.
  Seconds(1.95);
  EXPECT_FALSE(menuLoaded);
  Seconds(0.1);
  EXPECT_TRUE(menuLoaded);
  world.sceneLoaded.Remove(this);
}

TEST_F(PauseTest, ResumeWithoutPause) {
  // Resuming a game that was not paused must change neither the panel nor the speed.
  pause->Resume();
  EXPECT_FALSE(pause->pauseBG->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}
