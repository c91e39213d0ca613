/*
 * Hands a portrait's quads to the caller's sink, each with the atlas texture; without a skeleton
 * or texture nothing is emitted.
 */
#include "platform/sdl/PortraitDrawer.h"

namespace engine::sdl {

void PortraitDrawer::Draw(const SkeletonGraphic& portrait, TextureCache& textures, const QuadSink& sink) {
  if (!portrait.skeleton()) return;
  GLuint atlas = textures.Get(portrait.skeleton()->data().atlas->file);
  if (!atlas) return;
  portrait.Quads(quads);
  for (const PortraitQuad& q : quads) sink(q.corners, q.uv, q.color, atlas);
}

}  // namespace engine::sdl
