// Plays the engine's audio sources through SDL2_mixer; silent (said once in the log) when no device opens.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

struct Mix_Chunk;

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace engine::sdl {

class SoundOutput {
 public:
  SoundOutput();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool active() const { return open; }
  // Once a frame: starts, stops and re-levels channels to follow every source.
  void Update();
  // Sounds being played for sources, one-shots included.
  int PlayingChannels() const;
  // Holds every channel where it is (the app went to the background) or lets them go on.
  void SetPaused(bool paused);

 private:
  struct Voice {
    Ref<AudioSource> source;
    uint64_t serial = 0;
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };
  struct Sample;
  Mix_Chunk* Chunk(const AudioClip& clip, float pitch);
  void Follow(AudioSource& s, Voice& v);
  int Start(Mix_Chunk* chunk, bool loop, float volume);
  bool Owns(const Voice& v) const;

  bool open = false;
  std::map<const AudioSource*, Voice> voices;
  // Decoded clips by file and pitch (hundredths); a failed load is kept as empty so it is named once.
  std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<Sample>> samples;
};

}  // namespace engine::sdl
