/*
 * Turns the state of the audio sources into mixer channels by polling them once a frame. Update
 * drops the voices of vanished sources, then Follow compares each source with its Voice and
 * starts, stops or re-levels a channel, with sound data from Chunk, which decodes or resamples on
 * first use. Voices hold raw chunk pointers; these stay valid because samples keeps its entries
 * until the destructor.
 */
#include "platform/sdl/SoundOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace engine::sdl {

// A decoded clip; pitched copies own their resampled frames.
struct SoundOutput::Sample {
  Mix_Chunk* chunk = nullptr;
  std::vector<int16_t> frames;
  // A pitched chunk only points into frames, as Mix_QuickLoad_RAW does not copy. This body runs
  // before frames is destroyed, and Mix_FreeChunk leaves such borrowed memory alone.
  ~Sample() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

namespace {
constexpr int kChannels = 64;

// Linear resampling of interleaved 16-bit frames: a pitch of 2 plays twice as fast and an octave up.
std::vector<int16_t> Resample(const int16_t* in, size_t frames, int channels, float pitch) {
  // Needs at least one input frame, or frames - 1 wraps around. 1000 frames give 500 at pitch 2.
  size_t outFrames = static_cast<size_t>(frames / pitch);
  std::vector<int16_t> out(outFrames * channels);
  for (size_t i = 0; i < outFrames; ++i) {
    double pos = i * double(pitch);
    // At pitch 1.5, output frame 3 reads position 4.5, halfway between input frames 4 and 5.
    size_t a = std::min(static_cast<size_t>(pos), frames - 1), b = std::min(a + 1, frames - 1);
    double t = pos - a;
    for (int c = 0; c < channels; ++c)
      out[i * channels + c] = static_cast<int16_t>(in[a * channels + c] * (1 - t) + in[b * channels + c] * t);
  }
  return out;
}
}  // namespace

SoundOutput::SoundOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("no sound device (") + SDL_GetError() + "); the game runs silently");
    return;
  }
  Mix_AllocateChannels(kChannels);
  open = true;
}

SoundOutput::~SoundOutput() {
  if (!open) return;
  Mix_HaltChannel(-1);
  // Cleared by hand because the member's own destruction would free the chunks after
  // Mix_CloseAudio.
  samples.clear();
  Mix_CloseAudio();
}

Mix_Chunk* SoundOutput::Chunk(const AudioClip& clip, float pitch) {
  // Rounding lets close pitches share one copy: 1.254 becomes 125. The lower bound keeps zero and
  // negative pitches out of the division in Resample.
  int hundredths = std::clamp(int(std::lround(pitch * 100)), 10, 400);
  // This reference survives the recursive call below, since inserting into a std::map does not
  // move other elements.
  auto& slot = samples[{clip.file, hundredths}];
  if (slot) return slot->chunk;
  slot = std::make_unique<Sample>();
  if (hundredths == 100) {
    slot->chunk = Mix_LoadWAV(clip.file.string().c_str());
    if (!slot->chunk) Log::Error("sound \"" + clip.file.string() + "\" does not load: " + Mix_GetError());
    return slot->chunk;
  }
  Mix_Chunk* plain = Chunk(clip, 1);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!plain || !Mix_QuerySpec(&freq, &format, &channels) || format != AUDIO_S16SYS) return plain;
  size_t frames = plain->alen / (sizeof(int16_t) * channels);
  if (frames == 0) return plain;
  slot->frames = Resample(reinterpret_cast<const int16_t*>(plain->abuf), frames, channels, hundredths / 100.0f);
  slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->frames.data()),
                                  static_cast<Uint32>(slot->frames.size() * sizeof(int16_t)));
  return slot->chunk;
}

int SoundOutput::Start(Mix_Chunk* chunk, bool loop, float volume) {
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // The mixer picks the channel, so its volume can only be set afterwards; -1 means none was free.
  if (channel >= 0) Mix_Volume(channel, std::clamp(int(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
  return channel;
}

bool SoundOutput::Owns(const Voice& v) const {
  // The mixer reuses finished channels, so the number alone does not show that this voice's sound
  // is still on it.
  return v.channel >= 0 && Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk;
}

void SoundOutput::Follow(AudioSource& s, Voice& v) {
  float gain = s.mixer ? s.mixer->GroupGain(s.outputGroup) : 1.0f;
  if (s.playSerial() != v.serial) {
    bool first = v.serial == 0 && !v.source;
    v.serial = s.playSerial();
    v.source = &s;
    if (Owns(v)) Mix_HaltChannel(v.channel);
    v.channel = -1;
    // A source already playing when first seen joins in; one that finished before is left alone.
    if (s.clip && (!first || s.isPlaying()) && (v.chunk = Chunk(*s.clip, s.pitch)))
      v.channel = Start(v.chunk, s.loop, s.volume * gain);
  } else if (Owns(v)) {
    if (!s.isPlaying())
      Mix_HaltChannel(v.channel);
    else
      Mix_Volume(v.channel, std::clamp(int(std::lround(s.volume * gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
  }
  // Set even when nothing was started, so the next new serial no longer counts as first seen.
  v.source = &s;
  // One-shots get no Voice: their level is fixed at the start, and stopping the source does not
  // cut them off.
  for (auto& shot : s.TakeOneShots())
    if (Mix_Chunk* c = Chunk(*shot.clip, s.pitch)) Start(c, false, s.volume * shot.volumeScale * gain);
}

void SoundOutput::Update() {
  const auto& all = AudioSource::All();
  if (!open) {
    for (AudioSource* s : all) s->TakeOneShots();
    return;
  }
  for (auto it = voices.begin(); it != voices.end();) {
    bool gone = !it->second.source || std::find(all.begin(), all.end(), it->first) == all.end();
    if (!gone) {
      ++it;
      continue;
    }
    if (Owns(it->second)) Mix_HaltChannel(it->second.channel);
    it = voices.erase(it);
  }
  for (AudioSource* s : all) {
    auto [it, added] = voices.try_emplace(s);
    // The same address may now hold a different source.
    if (!added && it->second.source.Get() != s) it->second = {};
    Follow(*s, it->second);
  }
}

int SoundOutput::PlayingChannels() const { return open ? Mix_Playing(-1) : 0; }

void SoundOutput::SetPaused(bool paused) {
  if (!open) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace engine::sdl
