/*
 * Moves time on with Seconds around a one-second clip and checks when isPlaying turns false, with
 * and without loop.
 */
#include "platform/audio/AudioSource.h"

#include "support/GameFixture.h"

class Audio : public GameFixture {};

TEST_F(Audio, PlayingFollowsTheClockNotTheTimeScale) {
  auto* src = Make("Source")->AddComponent<engine::AudioSource>();
  src->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"ring", {}, 1.0f});
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  engine::Time::SetTimeScale(0);  // sound runs in real time, paused game or not
  Seconds(0.9);
  EXPECT_TRUE(src->isPlaying());
  // 0.9 + 0.2 = 1.1 s since Play, just past the clip's length of 1.0 s.
  Seconds(0.2);
  EXPECT_FALSE(src->isPlaying());
  src->loop = true;
  src->Play();
  Seconds(5);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}
