/*
 * Keeps gains in decibels by parameter name and turns them into linear factors when a group's gain
 * is asked for.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/core/Trace.h"

namespace engine {

bool AudioMixer::SetFloat(const std::string& name, float dB) {
  auto it = parameters.find(name);
  if (it == parameters.end()) return false;
  it->second = dB;
  // JSON has no infinity, so the result of SetGain with 0 is traced as text.
  Trace::Emit("mixer", {{"parameter", name}, {"db", std::isfinite(dB) ? nlohmann::json(dB) : nlohmann::json("-inf")}});
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& dB) const {
  auto it = parameters.find(name);
  if (it == parameters.end()) return false;
  dB = it->second;
  return true;
}

float AudioMixer::GroupGain(const std::string& group) const {
  auto g = groups.find(group);
  float dB = 0;
  if (g == groups.end() || !GetFloat(g->second, dB)) return 1.0f;
  // -20 dB gives 0.1; minus infinity gives 0.
  return std::pow(10.0f, dB / 20.0f);
}

}  // namespace engine
