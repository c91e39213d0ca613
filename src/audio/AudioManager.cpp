#include "audio/AudioManager.h"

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

void AudioManager::LoadVolume() {
  float music = engine::SavedKeys::GetFloat(Music_Key, 1.0f);
  float sfx = engine::SavedKeys::GetFloat(SFXAndDialogs_Key, 1.0f);
  if (!mixer) return;
  mixer->SetGain("MusicVolume", music);
  mixer->SetGain("SFXVolume", sfx);
}
