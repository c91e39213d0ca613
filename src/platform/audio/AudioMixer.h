// The game's mixer: output groups and their exposed gain parameters in decibels.
#pragma once
#include <cmath>
#include <map>
#include <string>

#include "platform/content/ClassInfo.h"

namespace engine {

class AudioMixer {
 public:
  // Exposed parameters by name, in decibels.
  std::map<std::string, float> parameters;
  // Output group name -> the parameter that sets its gain.
  std::map<std::string, std::string> groups;

  bool SetFloat(const std::string& name, float dB);
  // Sets a parameter from a linear gain: 20 x log10(gain) decibels (1 is 0 dB).
  bool SetGain(const std::string& name, float gain) { return SetFloat(name, 20.0f * std::log10(gain)); }
  bool GetFloat(const std::string& name, float& dB) const;
  // Linear gain of a group (1 for an unknown group).
  float GroupGain(const std::string& group) const;

  static void Describe(ClassInfo<AudioMixer>& c) { c.Field("parameters", &AudioMixer::parameters).Field("groups", &AudioMixer::groups); }
};

// The mixer is one shared object per file, changed at run time by its users.
template <>
struct FieldCodec<std::shared_ptr<AudioMixer>> {
  static void Read(const Json& j, std::shared_ptr<AudioMixer>& out, const LoadContext& ctx, const std::string& path) {
    std::shared_ptr<const AudioMixer> shared;
    FieldCodec<std::shared_ptr<const AudioMixer>>::Read(j, shared, ctx, path);
    out = std::const_pointer_cast<AudioMixer>(shared);
  }
};

}  // namespace engine
