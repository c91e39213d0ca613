/*
 * Checks that a group's gain is its decibel parameter as an amplitude, 10^(-20/20) = 0.1, and 1
 * for an unlisted group.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

TEST(AudioMixer, GroupGainFromDecibels) {
  engine::AudioMixer mixer;
  mixer.parameters = {{"MusicVolume", -20}};
  mixer.groups = {{"Music", "MusicVolume"}};
  EXPECT_NEAR(mixer.GroupGain("Music"), 0.1f, 1e-6);
  EXPECT_EQ(mixer.GroupGain("Voices"), 1);
  EXPECT_FALSE(mixer.SetFloat("Nope", 0));
}
