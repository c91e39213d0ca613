/*
 * Passes a component's state changes and coroutine requests on to the World; a delayed call is
 * itself a small coroutine.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Component::~Component() {
  if (World* w = World::Current()) w->Release(*this);
}

void Component::SetEnabled(bool value) {
  if (value == isEnabled) return;
  isEnabled = value;
  // Before the component has an owner, only the flag is kept.
  if (owner) World::Get().UpdateLive(*this);
}

void Component::StartCoroutine(Sequence sequence) { World::Get().StartSequence(*this, std::move(sequence)); }

void Component::StopAllCoroutines() { World::Get().StopSequences(*this); }

namespace {
// Parameters are taken by value so the coroutine frame owns them through the wait.
Sequence InvokeLater(std::function<void()> action, float delay) {
  co_await Wait(delay);
  action();
}
}  // namespace

void Component::Invoke(std::function<void()> action, float delay) { StartCoroutine(InvokeLater(std::move(action), delay)); }

}  // namespace engine
