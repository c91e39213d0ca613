// The dialogue world with the purse, the delivery job (three markers, two candidate points) and the
// player's collider and quest arrow, so tests can walk the player into the post and the drop-offs.
#pragma once
#include "dialogue/DialogueWorld.h"
#include "economy/CoinManager.h"
#include "platform/physics/Collider.h"
#include "work/GameplayManager.h"
#include "work/Gameplay_Post.h"
#include "work/Gameplay_TriggerPlace.h"

class WorkWorld : public DialogueWorld {
 protected:
  // The purse's saved keys are set before CoinManager is added, so the tests count from 100 coins:
  // three deliveries at twenty each end at 160.
  WorkWorld() {
    engine::SavedKeys::SetInt("Coins", 100);
    engine::SavedKeys::SetInt("IsFirstTime", 1);
    purse = Make("Purse")->AddComponent<CoinManager>();
    purse->_coinText = Make("CoinText")->AddComponent<engine::Text>();
    player->gameObject().tag = "Player";
    playerBody = player->gameObject().AddComponent<engine::CapsuleCollider>();
    player->questArrowController = Make("Arrow")->AddComponent<QuestArrowController>();
    player->questArrowController->questObj = Make("ArrowMesh");
    game->workTutorial = Make("WorkTutorial", nullptr, false);
    // BuildWork loads this file as the drop-off template, so it must be written before that call.
    story::Write(dir / "assets/DropOff.json", R"({"objects": [{"name": "DropOff", "components": [{"type": "Gameplay_TriggerPlace"}]}]})");
    BuildWork();
  }
  // The job as the town builds it on every load.
  void BuildWork() {
    // The root starts inactive and is switched on only after the lists, sounds and template are
    // filled in, so the components don't start half wired. Nothing here removes an earlier job: a
    // test that rebuilds destroys load's game object, which is this root, beforehand.
    engine::GameObject* root = Make("Work", nullptr, false);
    load = root->AddComponent<Gameplay_Capacity>();
    for (int i = 0; i < 3; ++i) load->fullCircles.push_back(Make("Order" + std::to_string(i), root));
    load->emptyOrderPanel = Make("EmptyPanel", root);
    load->coins = Make("CoinPopup", root);
    load->betweenGameplayDialogues = Lines({"dialogues/farewell.json"});
    work = root->AddComponent<GameplayManager>();
    work->gameplayCapacity = load;
    work->Coin_AS = Sound("CoinSound", root);
    work->Empty_AS = Sound("EmptySound", root);
    work->Fill_AS = Sound("FillSound", root);
    work->Template_gameplayTrigger = story::Load<engine::TemplateAsset>("DropOff.json", dir / "assets");
    // Index 0 is the point at x = -10, which the single-point test relies on.
    for (float x : {-10.0f, 10.0f}) {
      engine::GameObject* point = Make("Point", root);
      point->transform.SetPosition({x, 0, 5});
      work->triggerGameplay.push_back(point);
    }
    post = Make("Post", root)->AddComponent<Gameplay_Post>();
    root->SetActive(true);
    Frames(1);
  }
  engine::AudioSource* Sound(const std::string& name, engine::GameObject* parent) {
    auto* source = Make(name, parent)->AddComponent<engine::AudioSource>();
    source->clip = story::Load<engine::AudioClip>("audio/voice_half.wav");
    return source;
  }
  Gameplay_TriggerPlace* DropOff() const { return world.FindObjectOfType<Gameplay_TriggerPlace>(); }
  // Enters the trigger by a direct call, without moving the player, then runs a frame so the
  // outcome can settle. A drop-off must exist, as the lookup result is dereferenced unchecked.
  void Deliver() {
    DropOff()->OnTriggerEnter(*playerBody);
    Frames(1);
  }
  void Refill() { post->OnTriggerEnter(*playerBody); }

  CoinManager* purse;
  engine::CapsuleCollider* playerBody;
  // BuildWork reassigns load, work and post, so copies taken before a rebuild still point at the
  // old job.
  Gameplay_Capacity* load;
  GameplayManager* work;
  Gameplay_Post* post;
};
