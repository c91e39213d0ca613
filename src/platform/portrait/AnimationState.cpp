#include "platform/portrait/AnimationState.h"

#include "platform/portrait/Skeleton.h"

namespace engine {

void AnimationState::SetAnimation(int track, const std::string& name, bool loop) {}

const Animation* AnimationState::Current(int track) const {
  return track >= 0 && size_t(track) < tracks.size() ? tracks[track].animation : nullptr;
}

void AnimationState::Update(float delta) {}

void AnimationState::Apply(Skeleton& skeleton) const {}

}  // namespace engine
