// Applies the two saved volumes to the mixer at start-up; kept across scene loads.
#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance() { return _refrence.Get(); }

  std::shared_ptr<engine::AudioMixer> mixer;
  static inline const std::string Music_Key = "MusicVolume";
  static inline const std::string SFXAndDialogs_Key = "SFXVolume";

  void LoadVolume();
  // The saved volume of `key` within 0..1; 1 when absent or not a number.
  static float SavedVolume(const std::string& key);

  static void Describe(engine::ClassInfo<AudioManager>& c) { c.Field("mixer", &AudioManager::mixer); }

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<AudioManager> _refrence;
};
