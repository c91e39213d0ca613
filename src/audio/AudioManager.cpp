#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/store/SavedKeys.h"
#include "platform/core/World.h"

void AudioManager::Awake() {
  // Every load of the menu brings a new copy; the one already kept stays, so copies never pile up.
  if (AudioManager* kept = Instance(); kept && kept != this) {
    engine::World::Get().Destroy(gameObject());
    return;
  }
  _refrence = this;
  engine::World::Get().KeepAcrossLoads(gameObject());
  LoadVolume();
}

// A damaged store may hold any float: above 1 it would play louder than full, below 0 or NaN it is no gain at all.
float AudioManager::SavedVolume(const std::string& key) {
  float volume = engine::SavedKeys::GetFloat(key, 1.0f);
  return std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioManager::LoadVolume() {
  float music = SavedVolume(Music_Key);
  float sfx = SavedVolume(SFXAndDialogs_Key);
  if (!mixer) return;
  mixer->SetGain("MusicVolume", music);
  mixer->SetGain("SFXVolume", sfx);
}
