/*
 * Links each slider to a mixer gain and a saved key. Awake attaches the listeners, Start then
 * shows the saved values, and OnDestroy detaches them using the same owner.
 */
#include "audio/VolumeSetting.h"

#include "audio/AudioManager.h"

#include "platform/store/SavedKeys.h"

using engine::SavedKeys;

void VolumeSetting::Awake() {
  if (musicSlider) musicSlider->onValueChanged.Add(this, [this](float v) { SetMusicVolume(v); });
  if (sfxAndDialogsSlider) sfxAndDialogsSlider->onValueChanged.Add(this, [this](float v) { SetSFXVolume(v); });
}

void VolumeSetting::OnDestroy() {
  if (musicSlider) musicSlider->onValueChanged.Remove(this);
  if (sfxAndDialogsSlider) sfxAndDialogsSlider->onValueChanged.Remove(this);
}

void VolumeSetting::Start() {
  if (musicSlider) musicSlider->SetValue(AudioManager::SavedVolume(Mixer_Music));
  if (sfxAndDialogsSlider) sfxAndDialogsSlider->SetValue(AudioManager::SavedVolume(Mixer_SFXAndDialogs));
}

void VolumeSetting::SetMusicVolume(float value) {
  if (mixer) mixer->SetGain(Mixer_Music, value);
  // The mixer takes the argument, but the store takes the slider's own value, so without a slider
  // nothing is saved.
  if (musicSlider) SavedKeys::SetFloat(Mixer_Music, musicSlider->value());
}

void VolumeSetting::SetSFXVolume(float value) {
  if (mixer) mixer->SetGain(Mixer_SFXAndDialogs, value);
  if (sfxAndDialogsSlider) SavedKeys::SetFloat(Mixer_SFXAndDialogs, sfxAndDialogsSlider->value());
}
