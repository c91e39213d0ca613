// Plays a clip with volume, pitch and loop into a mixer group. Headless, playing is tracked by the clock.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  std::shared_ptr<AudioMixer> mixer;
  std::string outputGroup = "SFX";

  void Play();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;

  // For the sound backend: a counter that moves on every Play, and one-shots not yet taken.
  uint64_t playSerial() const { return serial; }
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale;
  };
  std::vector<OneShot> TakeOneShots() { return std::exchange(oneShots, {}); }
  static const std::vector<AudioSource*>& All();

  static void Describe(ClassInfo<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip).Field("volume", &AudioSource::volume).Field("pitch", &AudioSource::pitch);
    c.Field("loop", &AudioSource::loop).Field("playOnAwake", &AudioSource::playOnAwake);
    c.Field("mixer", &AudioSource::mixer).Field("outputGroup", &AudioSource::outputGroup);
    c.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TraceSound(const AudioClip& c) const;
  bool playing = false;
  double startedAt = 0;
  float playedPitch = 1;
  uint64_t serial = 0;
  std::vector<OneShot> oneShots;
};

}  // namespace engine
