/*
 * Tracks playback by the clock alone: Play notes the start time and pitch, and isPlaying works out
 * from them whether the clip has ended. One-shots bypass that state and queue up until they are
 * taken. Enabled sources are kept in a shared list.
 */
#include "platform/audio/AudioSource.h"


#include "platform/core/GameObject.h"
#include "platform/core/LiveList.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace engine {
const std::vector<AudioSource*>& AudioSource::All() { return LiveList<AudioSource>::Items(); }

void AudioSource::OnEnable() {
  LiveList<AudioSource>::Add(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  LiveList<AudioSource>::Remove(this);
  playing = false;
}

void AudioSource::Play() {
  if (!clip) return;
  playing = true;
  startedAt = Time::unscaledTime();
  // Later changes to pitch do not move the computed end of this run.
  playedPitch = pitch;
  ++serial;
  TraceSound(*clip);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  TraceSound(*oneShot);
  oneShots.push_back({std::move(oneShot), volumeScale});
}

// One-shots already queued stay queued.
void AudioSource::Stop() { playing = false; }

bool AudioSource::isPlaying() const {
  if (!playing || !clip) return false;
  if (loop) return true;
  // Sound runs in real time, unaffected by the game's time scale; pitch shortens or stretches it.
  double elapsed = (Time::unscaledTime() - startedAt) * std::max(playedPitch, 0.01f);
  // A 3 second clip at pitch 2 ends after 1.5 real seconds.
  return elapsed < clip->length;
}

void AudioSource::TraceSound(const AudioClip& c) const {
  if (Trace::Enabled()) Trace::Emit("sound", {{"source", gameObject().Path()}, {"clip", c.name}});
}

}  // namespace engine
