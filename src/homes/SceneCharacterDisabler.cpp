/*
 * Switches off the scene characters named by position; empty references are passed over like bad
 * indices.
 */
#include "homes/SceneCharacterDisabler.h"

void SceneCharacterDisabler::DisableCharactersFromIndices(const std::vector<int>& index) {
  for (int i : index) {
    if (i < 0 || i >= static_cast<int>(sceneCharacters.size())) continue;
    if (sceneCharacters[i]) sceneCharacters[i]->SetActive(false);
  }
}
