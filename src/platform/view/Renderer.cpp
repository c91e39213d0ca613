#include "platform/view/Renderer.h"

#include "platform/core/LiveList.h"

namespace engine {

const std::vector<Renderer*>& Renderer::allRenderers() { return LiveList<Renderer>::Items(); }

void Renderer::OnEnable() { LiveList<Renderer>::Add(this); }
void Renderer::OnDisable() { LiveList<Renderer>::Remove(this); }

}  // namespace engine
