/*
 * Follows a volume on its way from slider to saved key to mixer decibels, and back from the saved
 * key after a restart. Sliders and keys hold linear gain while the mixer holds decibels, so the
 * expected numbers are 20·log10 of the gain. The tests also cover saved values outside the
 * slider's range and a second audio manager.
 */
#include <cmath>
#include <limits>

#include "audio/AudioManager.h"
#include "audio/VolumeSetting.h"
#include "support/GameFixture.h"

using engine::SavedKeys;

class Volume : public GameFixture {
 protected:
  std::shared_ptr<engine::AudioMixer> NewMixer() {
    auto m = std::make_shared<engine::AudioMixer>();
    // Both start at 99, a value no test expects, so a parameter that nobody set cannot pass for a
    // correct one.
    m->parameters = {{"MusicVolume", 99}, {"SFXVolume", 99}};
    return m;
  }
  float Db(const std::string& name) {
    float v = 0;
    EXPECT_TRUE(mixer->GetFloat(name, v));
    return v;
  }
  // The settings panel as content makes it: hidden, its sliders wired, then opened.
  VolumeSetting* OpenPanel() {
    auto* go = Make("Panel", nullptr, false);
    music = Make("Music", go)->AddComponent<engine::Slider>();
    sfx = Make("Sfx", go)->AddComponent<engine::Slider>();
    // The minimum stays above zero because zero gain has no finite decibel value; 0.0001
    // corresponds to -80 dB.
    music->minValue = sfx->minValue = 0.0001f;
    auto* panel = go->AddComponent<VolumeSetting>();
    panel->mixer = mixer;
    panel->musicSlider = music;
    panel->sfxAndDialogsSlider = sfx;
    go->SetActive(true);
    Frames(1);
    return panel;
  }
  std::shared_ptr<engine::AudioMixer> mixer = NewMixer();
  engine::Slider* music = nullptr;
  engine::Slider* sfx = nullptr;
};

TEST_F(Volume, FreshInstallPlaysAtZeroDecibelsWithSlidersAtOne) {
  auto* manager = Make("Audio")->AddComponent<AudioManager>();
  manager->mixer = mixer;
  manager->LoadVolume();
  EXPECT_EQ(Db("MusicVolume"), 0);
  EXPECT_EQ(Db("SFXVolume"), 0);
  OpenPanel();
  EXPECT_EQ(music->value(), 1);
  EXPECT_EQ(sfx->value(), 1);
}

TEST_F(Volume, MusicSliderSavesGainAndRestartAppliesItBeforeThePanelOpens) {
  OpenPanel();
  music->SetValue(0.5f);
  // Half gain: 20·log10(0.5) = -6.0206.
  EXPECT_NEAR(Db("MusicVolume"), -6.0206, 1e-3);
  EXPECT_EQ(SavedKeys::GetFloat("MusicVolume", 1), 0.5f);
  EXPECT_EQ(Db("SFXVolume"), 0);
  Restart();
  // The new mixer begins at 99 again, so the right level can only come from the saved key.
  auto other = NewMixer();
  auto* manager = Make("Audio")->AddComponent<AudioManager>();
  manager->mixer = other;
  manager->LoadVolume();
  float db = 0;
  other->GetFloat("MusicVolume", db);
  EXPECT_NEAR(db, -6.0206, 1e-3);
}

TEST_F(Volume, OneAudioManagerSurvivesMenuReloads) {
  auto* first = Make("Audio")->AddComponent<AudioManager>();
  auto* second = Make("Audio")->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance(), first);
  Frames(1);
  // The host's own kept objects (the ad overlay) share the persistent scene: count audio managers only.
  size_t kept = 0;
  for (auto& go : world.PersistentScene().Objects()) kept += go->GetComponent<AudioManager>() != nullptr;
  EXPECT_EQ(kept, 1u);
  (void)second;
}

TEST_F(Volume, SavedVolumesOutsideTheSliderRangeAreBroughtIntoIt) {
  struct Case {
    float saved, db, slider;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // NaN and values above 1 count as full gain, 0 dB. Negative values count as zero gain, which is
  // minus infinity in the mixer, while the slider can go no lower than its minimum of 0.0001.
  for (auto c : {Case{NAN, 0, 1}, Case{50, 0, 1}, Case{inf, 0, 1}, Case{-0.5f, -inf, 0.0001f}, Case{-inf, -inf, 0.0001f}}) {
    SCOPED_TRACE(c.saved);
    SavedKeys::SetFloat("SFXVolume", 0.5f);
    SavedKeys::SetFloat("MusicVolume", c.saved);
    auto* manager = Make("Audio")->AddComponent<AudioManager>();
    manager->mixer = mixer;
    manager->LoadVolume();
    EXPECT_EQ(Db("MusicVolume"), c.db);
    OpenPanel();
    EXPECT_FLOAT_EQ(music->value(), c.slider);
    EXPECT_FLOAT_EQ(sfx->value(), 0.5f);  // the other volume is left as saved
    // Each case needs its own manager; one kept from the previous case would still hold the
    // instance.
    Restart();
  }
}
