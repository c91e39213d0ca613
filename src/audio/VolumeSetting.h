// The settings panel: two sliders that set and save the music and effects volumes.
#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"

// Content supplies the mixer and sliders through Describe, and can call both setters by name. Any
// of the three may be left unset, since the code checks each before use.
class VolumeSetting : public engine::Component {
 public:
  std::shared_ptr<engine::AudioMixer> mixer;
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> sfxAndDialogsSlider;
  // Each string is both the mixer's gain name and the saved key. They match AudioManager's keys,
  // so its LoadVolume reads back what is saved here.
  static inline const std::string Mixer_Music = "MusicVolume";
  static inline const std::string Mixer_SFXAndDialogs = "SFXVolume";

  void SetMusicVolume(float value);
  void SetSFXVolume(float value);

  static void Describe(engine::ClassInfo<VolumeSetting>& c) {
    c.Field("mixer", &VolumeSetting::mixer).Field("musicSlider", &VolumeSetting::musicSlider);
    c.Field("sfxAndDialogsSlider", &VolumeSetting::sfxAndDialogsSlider);
    c.Method("SetMusicVolume", &VolumeSetting::SetMusicVolume).Method("SetSFXVolume", &VolumeSetting::SetSFXVolume);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
