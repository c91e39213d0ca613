#include "cast/Bexo_CharacterManager.h"

#include "platform/content/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "quests/New_QuestManager.h"

using engine::Vector3;

namespace {

bool CanWalk(const Bexo_CharacterManager::Cast& characters, const std::vector<Vector3>& points) {
  return !characters.empty() && points.size() >= characters.size();
}

}  // namespace

void Bexo_CharacterManager::Spawn(const Templates& characters, const std::vector<Vector3>& spawnPoints,
                                  const std::vector<engine::Quaternion>& rotationPoints, Cast& into) {
  if (characters.empty() || spawnPoints.size() < characters.size() || rotationPoints.size() < characters.size()) return;
  for (size_t i = 0; i < characters.size(); ++i) {
    // A copy that cannot be made is logged by the loader; its empty entry keeps later positions in step.
    engine::GameObject* made =
        characters[i] ? engine::SceneLoader::Instantiate(*characters[i], *this, spawnPoints[i], rotationPoints[i])
                      : nullptr;
    into.push_back(made ? made->GetComponent<Bexo_CharacterBehaviour>() : nullptr);
  }
}

void Bexo_CharacterManager::SpawnCharacters(const Templates& characters, const std::vector<Vector3>& spawnPoints,
                                            const std::vector<engine::Quaternion>& rotationPoints) {
  // The members listed so far are not destroyed: the quest flow has handed them on already.
  currentSpawnedCharacters.clear();
  Spawn(characters, spawnPoints, rotationPoints, currentSpawnedCharacters);
}

void Bexo_CharacterManager::SpawnBetweenCharacters(const Templates& characters, const std::vector<Vector3>& spawnPoints,
                                                   const std::vector<engine::Quaternion>& rotationPoints) {
  if (New_QuestManager* quests = New_QuestManager::Instance())
    Spawn(characters, spawnPoints, rotationPoints, quests->charactersBetweenDialogues_Spawned);
}

void Bexo_CharacterManager::MoveCharacters(const Cast& characters, std::vector<Vector3> movePoints,
                                           std::function<void()> onComplete) {
  StartCoroutine(WalkTogether(characters, std::move(movePoints), std::move(onComplete)));
}

void Bexo_CharacterManager::MoveBetweenCharacters(const Cast& characters, std::vector<Vector3> movePoints,
                                                  std::function<void()> onComplete) {
  StartCoroutine(WalkInTurns(characters, std::move(movePoints), std::move(onComplete)));
}

float Bexo_CharacterManager::StepTowards(engine::Transform& walker, Vector3 point, float speed,
                                         engine::Animator* animator) {
  walker.SetPosition(Vector3::MoveTowards(walker.position(), point, speed * engine::Time::deltaTime()));
  if (animator) animator->SetBool("walk", true);
  return Vector3::Distance(walker.position(), point);
}

// Every member advances in the same frame; the walk ends once a pass finds all of them on their marks.
engine::Sequence Bexo_CharacterManager::WalkTogether(const Cast& characters, std::vector<Vector3> movePoints,
                                                     std::function<void()> onComplete) {
  bool moving = CanWalk(characters, movePoints);
  while (moving) {
    moving = false;
    // The list is read live: members added since the last pass walk too (when they have a mark).
    for (size_t i = 0; i < characters.size() && i < movePoints.size(); ++i) {
      Bexo_CharacterBehaviour* member = characters[i].Get();
      if (!member) continue;
      engine::Animator* animator = member->animator.Get();
      if (StepTowards(member->transform(), movePoints[i], member->runSpeed, animator) > kArrival)
        moving = true;
      else if (animator)
        animator->SetBool("walk", false);
    }
    co_await engine::NextFrame();
  }
  if (onComplete) onComplete();
}

// One member steps per frame, in turn; after a pass, `moving` is what the last existing member reported,
// so the walk ends once the last listed member has arrived, whether the others have or not.
engine::Sequence Bexo_CharacterManager::WalkInTurns(const Cast& characters, std::vector<Vector3> movePoints,
                                                    std::function<void()> onComplete) {
  bool moving = CanWalk(characters, movePoints);
  while (moving) {
    bool anyLeft = false;
    for (size_t i = 0; i < characters.size() && i < movePoints.size(); ++i) {
      if (Bexo_CharacterBehaviour* member = characters[i].Get()) {
        anyLeft = true;
        engine::Animator* animator = member->animator.Get();
        moving = Vector3::Distance(member->transform().position(), movePoints[i]) > kArrival;
        if (moving)
          StepTowards(member->transform(), movePoints[i], member->betweenSpawnSpeed, animator);
        else if (animator)
          animator->SetBool("walk", false);
      }
      co_await engine::NextFrame();
    }
    // A list emptied, or with every member gone, would otherwise be walked for ever.
    if (!anyLeft) moving = false;
  }
  if (onComplete) onComplete();
}

void Bexo_CharacterManager::ActivateFollowingOnCharacter(int followerIndex, float desiredFollowDistance) {
  if (followerIndex < 0 || followerIndex >= static_cast<int>(currentSpawnedCharacters.size())) return;
  Bexo_CharacterBehaviour* member = currentSpawnedCharacters[followerIndex].Get();
  if (!member) return;
  member->isFollowing = true;
  member->followTarget = playerTransform;
  member->followDistance = desiredFollowDistance;
}

void Bexo_CharacterManager::Update() { RemoveFarCast(); }

void Bexo_CharacterManager::RemoveFarCast() {
  if (!playerTransform) return;
  Vector3 player = playerTransform->transform.position();
  for (size_t i = previousSpawnedCharacters.size(); i-- > 0;) {
    Bexo_CharacterBehaviour* member = previousSpawnedCharacters[i].Get();
    if (!member || Vector3::Distance(member->transform().position(), player) <= distanceToRemove) continue;
    engine::World::Get().Destroy(member->gameObject());
    previousSpawnedCharacters.erase(previousSpawnedCharacters.begin() + static_cast<long>(i));
  }
}
