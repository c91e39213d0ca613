#include "cast/Bexo_CharacterManager.h"

void Bexo_CharacterManager::SpawnCharacters(const Templates&, const std::vector<engine::Vector3>&,
                                            const std::vector<engine::Quaternion>&) {}
void Bexo_CharacterManager::SpawnBetweenCharacters(const Templates&, const std::vector<engine::Vector3>&,
                                                   const std::vector<engine::Quaternion>&) {}
void Bexo_CharacterManager::MoveCharacters(const Cast&, std::vector<engine::Vector3>, std::function<void()> onComplete) {
  if (onComplete) onComplete();
}
void Bexo_CharacterManager::MoveBetweenCharacters(const Cast&, std::vector<engine::Vector3>,
                                                  std::function<void()> onComplete) {
  if (onComplete) onComplete();
}
void Bexo_CharacterManager::ActivateFollowingOnCharacter(int, float) {}
void Bexo_CharacterManager::Update() {}
