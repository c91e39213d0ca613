/*
 * When the player walks into the post's trigger, plays the fill sound and refreshes the load's
 * circles, each only if set.
 */
#include "work/Gameplay_Post.h"

#include "platform/core/GameObject.h"
#include "work/GameplayManager.h"

void Gameplay_Post::OnTriggerEnter(engine::Collider& other) {
  GameplayManager* work = GameplayManager::Instance();
  if (other.gameObject().tag != "Player" || !work) return;
  if (work->Fill_AS) work->Fill_AS->Play();
  if (work->gameplayCapacity) work->gameplayCapacity->RefreshCircles();
}
