#include "cast/Bexo_CharacterBehaviour.h"

void Bexo_CharacterBehaviour::Update() {}

void Bexo_CharacterBehaviour::SetGait(bool walk, bool run) {
  if (!animator) return;
  animator->SetBool("walk", walk);
  animator->SetBool("run", run);
}
