// Game clock of the running world: scaled and unscaled time, frame and physics step durations, time scale.
#pragma once
#include <cstdint>

namespace engine {

class Time {
 public:
  static double time() { return state().time; }
  static double unscaledTime() { return state().unscaledTime; }
  static float deltaTime() { return state().deltaTime; }
  static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
  static float fixedDeltaTime() { return state().fixedDeltaTime; }
  static float timeScale() { return state().timeScale; }
  // 0 pauses scaled waits, movement and physics; 1 is normal speed.
  static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
  static uint64_t frameCount() { return state().frameCount; }
  // Frame time accumulates in float steps; a scripted or due time within this of a frame belongs to it.
  static constexpr double kFrameTolerance = 1e-6;

 private:
  friend class World;
  struct State {
    double time = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    uint64_t frameCount = 0;
    double fixedAccumulator = 0;
  };
  static State& state() { return *clock; }
  // The world points this at its own clock while it lives; outside any world, time stands at 0.
  static State spare;
  static State* clock;
};

inline Time::State Time::spare;
inline Time::State* Time::clock = &Time::spare;

}  // namespace engine
