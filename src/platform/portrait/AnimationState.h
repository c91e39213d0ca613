// Animations playing on numbered tracks; a higher track is applied over a lower one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/portrait/SkeletonData.h"

namespace engine {

class Skeleton;

class AnimationState {
 public:
  AnimationState() = default;
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : rig(std::move(data)) {}

  // A name the rig does not have leaves the pose as it is, with a warning.
  void SetAnimation(int track, const std::string& name, bool loop);
  // The animation on `track`, or nullptr.
  const Animation* Current(int track) const;
  // Advances every track by `delta` seconds.
  void Update(float delta);
  // Poses `skeleton` from its setup pose with every track in order.
  void Apply(Skeleton& skeleton) const;

 private:
  struct Track {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;
  };
  std::shared_ptr<const SkeletonData> rig;
  std::vector<Track> tracks;
};

}  // namespace engine
