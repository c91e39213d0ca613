// A town with a player, the game manager and the cast manager, and the fixture story's walker template.
#pragma once
#include "cast/Bexo_CharacterManager.h"
#include "flow/GameManager.h"
#include "platform/content/SceneLoader.h"
#include "support/GameFixture.h"
#include "support/StoryFixture.h"

class CastWorld : public GameFixture {
 protected:
  CastWorld() {
    player = Make("Player")->AddComponent<PlayerMovement>();
    player->canMove = false;  // the tests set its gait by hand
    game = Make("GameManager")->AddComponent<GameManager>();
    game->player = player;
    manager = Make("CastManager")->AddComponent<Bexo_CharacterManager>();
    manager->playerTransform = &player->gameObject();
    manager->distanceToRemove = 30;
    walker = story::Load<engine::TemplateAsset>("cast/Walker.json");
  }

  Bexo_CharacterBehaviour* Spawn(engine::Vector3 at) {
    return engine::SceneLoader::Instantiate(*walker, *manager, at, {})->GetComponent<Bexo_CharacterBehaviour>();
  }
  static engine::Vector3 At(const Bexo_CharacterBehaviour* c) { return c->transform().position(); }
  static bool Walks(const Bexo_CharacterBehaviour* c) { return c->animator->GetBool("walk"); }
  static bool Runs(const Bexo_CharacterBehaviour* c) { return c->animator->GetBool("run"); }

  PlayerMovement* player;
  GameManager* game;
  Bexo_CharacterManager* manager;
  std::shared_ptr<const engine::TemplateAsset> walker;
};
