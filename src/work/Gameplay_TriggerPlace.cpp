/*
 * Turns the player's arrival into one delivery: this point is destroyed, the load reduced and the
 * next point spawned.
 */
#include "work/Gameplay_TriggerPlace.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "work/GameplayManager.h"

void Gameplay_TriggerPlace::OnTriggerEnter(engine::Collider& other) {
  GameplayManager* work = GameplayManager::Instance();
  if (other.gameObject().tag != "Player" || !work || !work->gameplayCapacity) return;
  Gameplay_Capacity& load = *work->gameplayCapacity;
  // With nothing on board only the error shows; the point stays for a later visit.
  if (load.AreAllObjectsInactive()) {
    load.StartCoroutine(load.ShowErrorEmpty());
    return;
  }
  engine::World::Get().Destroy(gameObject());
  load.DisappearFulls();
  work->SpawnTriggerAtRandomPoint();
}
