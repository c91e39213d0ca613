/*
 * Enabling a renderer adds it to a shared list of slots, and disabling takes it out.
 */
#include "platform/view/Renderer.h"

#include "platform/core/SlotList.h"

namespace engine {

const std::vector<Renderer*>& Renderer::allRenderers() { return SlotList<Renderer>::Items(); }

void Renderer::OnEnable() { SlotList<Renderer>::Add(this); }
void Renderer::OnDisable() { SlotList<Renderer>::Remove(this); }

}  // namespace engine
