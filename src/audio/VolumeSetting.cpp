#include "audio/VolumeSetting.h"

#include <cmath>

#include "platform/PlayerPrefs.h"

using engine::PlayerPrefs;

void VolumeSetting::Awake() {
  if (musicSlider) musicSlider->onValueChanged.Add(this, [this](float v) { SetMusicVolume(v); });
  if (sfxAndDialogsSlider) sfxAndDialogsSlider->onValueChanged.Add(this, [this](float v) { SetSFXVolume(v); });
}

void VolumeSetting::OnDestroy() {
  if (musicSlider) musicSlider->onValueChanged.Remove(this);
  if (sfxAndDialogsSlider) sfxAndDialogsSlider->onValueChanged.Remove(this);
}

void VolumeSetting::Start() {
  if (musicSlider) musicSlider->SetValue(PlayerPrefs::GetFloat(Mixer_Music, 1.0f));
  if (sfxAndDialogsSlider) sfxAndDialogsSlider->SetValue(PlayerPrefs::GetFloat(Mixer_SFXAndDialogs, 1.0f));
}

void VolumeSetting::SetMusicVolume(float value) {
  if (mixer) mixer->SetFloat(Mixer_Music, 20.0f * std::log10(value));
  if (musicSlider) PlayerPrefs::SetFloat(Mixer_Music, musicSlider->value());
}

void VolumeSetting::SetSFXVolume(float value) {
  if (mixer) mixer->SetFloat(Mixer_SFXAndDialogs, 20.0f * std::log10(value));
  if (sfxAndDialogsSlider) PlayerPrefs::SetFloat(Mixer_SFXAndDialogs, sfxAndDialogsSlider->value());
}
