// The cast of the current quest: copies of the record's templates at its points, walked to marks,
// one of them following the player; cast of earlier quests is removed once far from the player.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "cast/Bexo_CharacterBehaviour.h"
#include "platform/content/ClassInfo.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Bexo_CharacterManager : public engine::Component {
 public:
  using Templates = std::vector<std::shared_ptr<const engine::TemplateAsset>>;
  using Cast = std::vector<engine::Ref<Bexo_CharacterBehaviour>>;

  static Bexo_CharacterManager* Instance() { return _refrence.Get(); }

  Cast currentSpawnedCharacters;  // entries may refer to destroyed members
  Cast previousSpawnedCharacters;
  engine::Ref<engine::GameObject> playerTransform;
  float distanceToRemove = 0;

  // Scripted walks arrive within this many world units of their mark.
  static constexpr float kArrival = 0.1f;

  void SpawnCharacters(const Templates& characters, const std::vector<engine::Vector3>& spawnPoints,
                       const std::vector<engine::Quaternion>& rotationPoints);
  void SpawnBetweenCharacters(const Templates& characters, const std::vector<engine::Vector3>& spawnPoints,
                              const std::vector<engine::Quaternion>& rotationPoints);
  // Both walks read `characters` live, pass after pass: it must be a list that lives as long as this
  // manager's scene (this manager's own, or the quest manager's between-dialogue list).
  void MoveCharacters(const Cast& characters, std::vector<engine::Vector3> movePoints,
                      std::function<void()> onComplete);
  void MoveBetweenCharacters(const Cast& characters, std::vector<engine::Vector3> movePoints,
                             std::function<void()> onComplete);
  void ActivateFollowingOnCharacter(int followerIndex, float desiredFollowDistance);

  // One walk step of a scripted walk: at most `speed` × the frame's time towards `point`, never past it,
  // with "walk" set on `animator` (when there is one); the walker is not turned. Returns the distance left.
  static float StepTowards(engine::Transform& walker, engine::Vector3 point, float speed, engine::Animator* animator);

  static void Describe(engine::ClassInfo<Bexo_CharacterManager>& c) {
    c.Field("playerTransform", &Bexo_CharacterManager::playerTransform);
    c.Field("distanceToRemove", &Bexo_CharacterManager::distanceToRemove);
  }

 protected:
  void Awake() override { _refrence = this; }
  void Update() override;

 private:
  // Copies at the points, in order, in this manager's scene.
  void Spawn(const Templates& characters, const std::vector<engine::Vector3>& spawnPoints,
             const std::vector<engine::Quaternion>& rotationPoints, Cast& into);
  engine::Sequence WalkTogether(const Cast& characters, std::vector<engine::Vector3> movePoints,
                                std::function<void()> onComplete);
  engine::Sequence WalkInTurns(const Cast& characters, std::vector<engine::Vector3> movePoints,
                               std::function<void()> onComplete);
  void RemoveFarCast();

  static inline engine::Ref<Bexo_CharacterManager> _refrence;
};
