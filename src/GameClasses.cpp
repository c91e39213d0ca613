/*
 * Fills the engine's class registry with the game's component types and tells a world which of
 * them must start early. InstallGame is the entry point: it runs RegisterGameClasses, then
 * SetGameStartOrder on the world it was given. The registry is reached through
 * ClassRegistry::Get() and not through that world, so registration needs no argument, while the
 * start order is set on one particular world. The long include list is there because each
 * registration names a concrete type as a template argument.
 */
#include "GameClasses.h"

#include "audio/AudioManager.h"
#include "audio/MainMusicManager.h"
#include "audio/VolumeSetting.h"
#include "cast/Bexo_CharacterBehaviour.h"
#include "cast/Bexo_CharacterManager.h"
#include "dialogue/Bexo_DialogueManager.h"
#include "dialogue/DialogDestroy.h"
#include "dialogue/DialogManager.h"
#include "dialogue/DialogTrigger.h"
#include "dialogue/DialogueBox.h"
#include "dialogue/Bexo_DialogueTriggerManager.h"
#include "economy/CoinManager.h"
#include "economy/AdsManager.h"
#include "economy/BGAdsPanel.h"
#include "economy/ButtonBuyHandler.h"
#include "economy/ExitStore.h"
#include "economy/LoadButton.h"
#include "economy/New_InGameAdsNetwork.h"
#include "economy/PointCar.h"
#include "economy/RandomModelLoaderWithSpecificTexture.h"
#include "economy/ShopPart.h"
#include "economy/ShowAdsPurchase.h"
#include "economy/ShowButtonOnProximity.h"
#include "economy/TestAdsBtn.h"
#include "economy/ValueAssigner.h"
#include "economy/ScoreManager.h"
#include "flow/Core.h"
#include "flow/GameManager.h"
#include "flow/Menu.h"
#include "flow/Pause_GamePlay.h"
#include "flow/StartGameWithHome.h"
#include "flow/TutorialHint.h"
#include "gifts/FetchGifts.h"
#include "gifts/GiftSection.h"
#include "gifts/GiftsWindow.h"
#include "gifts/Phone.h"
#include "homes/HomeSceneCharacterDisabler.h"
#include "homes/YardSceneCharacterDisabler.h"
#include "platform/content/ClassRegistry.h"
#include "periphery/Console.h"
#include "periphery/OpenURL_Manager.h"
#include "platform/core/World.h"
#include "player/InitialCameraSetup.h"
#include "player/PlayerMovement.h"
#include "quests/New_QuestManager.h"
#include "quests/New_QuestPanel.h"
#include "quests/Quest_TriggerPlace.h"
#include "text/PersianLang.h"
#include "dialogue/New_DialogueTrigger.h"
#include "homes/HomeZarn_ClickablePoint.h"
#include "homes/YardZarn_ClickablePoint.h"
#include "homes/Zarn_HomeManager.h"
#include "homes/Zarn_YardManager.h"
#include "player/AberMovement.h"
#include "player/AberSpawnerManager.h"
#include "player/ButtonClickHandler.h"
#include "player/ButtonVisibilityController.h"
#include "player/CameraFollow.h"
#include "player/CameraFollowing.h"
#include "player/CameraRail.h"
#include "player/CameraSwitcher.h"
#include "player/CharMovement.h"
#include "player/Compass.h"
#include "player/DestroyOnClick.h"
#include "player/GameplayArrowController.h"
#include "player/HideObjectsOnClick.h"
#include "player/InteractionTrigger.h"
#include "player/ObjectController.h"
#include "player/QuestArrowController.h"
#include "player/QuestIndicatorController.h"
#include "player/ShowObject.h"
#include "player/TextChanger.h"
#include "player/Zarn_CameraFollow.h"
#include "work/GameplayManager.h"
#include "work/Gameplay_Post.h"
#include "work/Gameplay_TriggerPlace.h"

// Each Add ties a C++ type to the string that content uses for it. The two are written separately,
// so renaming a class in code leaves content working as long as its string stays, while changing a
// string also means changing the content that names it. A new component class needs its header
// above and a line here.
void RegisterGameClasses() {
  auto& r = engine::ClassRegistry::Get();
  // Shop and ads.
  r.Add<AdsManager>("AdsManager");
  r.Add<BGAdsPanel>("BGAdsPanel");
  r.Add<ButtonBuyHandler>("ButtonBuyHandler");
  r.Add<ExitStore>("ExitStore");
  r.Add<LoadButton>("LoadButton");
  r.Add<New_InGameAdsNetwork>("New_InGameAdsNetwork");
  r.Add<PointCar>("PointCar");
  r.Add<RandomModelLoaderWithSpecificTexture>("RandomModelLoaderWithSpecificTexture");
  r.Add<ShopPart>("ShopPart");
  r.Add<ShowAdsPurchase>("ShowAdsPurchase");
  r.Add<ShowButtonOnProximity>("ShowButtonOnProximity");
  r.Add<TestAdsBtn>("TestAdsBtn");
  r.Add<ValueAssigner>("ValueAssigner");
  // The shop group ends above. From here to the town group the list mixes audio, cast, dialogue,
  // flow, gifts, quests and text, and it also holds CoinManager and ScoreManager, although their
  // headers sit under economy/.
  r.Add<AudioManager>("AudioManager");
  r.Add<Bexo_CharacterBehaviour>("Bexo_CharacterBehaviour");
  r.Add<Bexo_CharacterManager>("Bexo_CharacterManager");
  r.Add<Bexo_DialogueManager>("Bexo_DialogueManager");
  r.Add<DialogDestroy>("DialogDestroy");
  r.Add<DialogManager>("DialogManager");
  r.Add<DialogTrigger>("DialogTrigger");
  r.Add<DialogueBox>("DialogueBox");
  r.Add<Bexo_DialogueTriggerManager>("Bexo_DialogueTriggerManager");
  r.Add<CoinManager>("CoinManager");
  r.Add<Core>("Core");
  // Also named in SetGameStartOrder below, by type and not by this string.
  r.Add<GameManager>("GameManager");
  r.Add<HomeSceneCharacterDisabler>("HomeSceneCharacterDisabler");
  r.Add<InitialCameraSetup>("InitialCameraSetup");
  r.Add<MainMusicManager>("MainMusicManager");
  r.Add<Menu>("Menu");
  // The registered name leaves out the namespace: content says "Console" for My::Console. The
  // Quellwind and Toruk types below follow the same pattern, so two classes that differ only by
  // namespace would compete for one name here.
  r.Add<My::Console>("Console");
  // Gets no start order in this file, yet the two orders set below are chosen relative to it.
  // Giving it one of its own means checking that it still starts after both.
  r.Add<New_QuestManager>("New_QuestManager");
  r.Add<New_QuestPanel>("New_QuestPanel");
  r.Add<OpenURL_Manager>("OpenURL_Manager");
  r.Add<Pause_GamePlay>("Pause_GamePlay");
  r.Add<PlayerMovement>("PlayerMovement");
  r.Add<Quest_TriggerPlace>("Quest_TriggerPlace");
  r.Add<Quellwind::Phone>("Phone");
  r.Add<Quellwind::FetchGifts>("FetchGifts");
  r.Add<Quellwind::GiftSection>("GiftSection");
  r.Add<Quellwind::GiftsWindow>("GiftsWindow");
  r.Add<ScoreManager>("ScoreManager");
  r.Add<StartGameWithHome>("StartGameWithHome");
  r.Add<Toruk::PersianLang>("PersianLang");
  r.Add<TutorialHint>("TutorialHint");
  r.Add<VolumeSetting>("VolumeSetting");
  r.Add<YardSceneCharacterDisabler>("YardSceneCharacterDisabler");
  // The town: guidance, cameras, passers-by, helpers, dialogue triggers, the work, the Zarn house.
  r.Add<AberMovement>("AberMovement");
  r.Add<AberSpawnerManager>("AberSpawnerManager");
  r.Add<ButtonClickHandler>("ButtonClickHandler");
  r.Add<ButtonVisibilityController>("ButtonVisibilityController");
  // CameraFollow, CameraFollowing and Zarn_CameraFollow are three separate types with similar
  // names, so the string decides which one content gets. Of the three, CameraFollow alone is given
  // a start order below.
  r.Add<CameraFollow>("CameraFollow");
  r.Add<CameraFollowing>("CameraFollowing");
  r.Add<CameraRail>("CameraRail");
  r.Add<CameraSwitcher>("CameraSwitcher");
  r.Add<CharMovement>("CharMovement");
  r.Add<Compass>("Compass");
  r.Add<DestroyOnClick>("DestroyOnClick");
  r.Add<GameplayArrowController>("GameplayArrowController");
  r.Add<GameplayManager>("GameplayManager");
  // Its own header is not in the include list, so the type reaches this file through one of the
  // other headers. Trimming includes here or in the work headers can break this line.
  r.Add<Gameplay_Capacity>("Gameplay_Capacity");
  r.Add<Gameplay_Post>("Gameplay_Post");
  r.Add<Gameplay_TriggerPlace>("Gameplay_TriggerPlace");
  r.Add<HideObjectsOnClick>("HideObjectsOnClick");
  r.Add<HomeZarn_ClickablePoint>("HomeZarn_ClickablePoint");
  r.Add<InteractionTrigger>("InteractionTrigger");
  r.Add<New_DialogueTrigger>("New_DialogueTrigger");
  r.Add<ObjectController>("ObjectController");
  r.Add<QuestArrowController>("QuestArrowController");
  r.Add<QuestIndicatorController>("QuestIndicatorController");
  r.Add<ShowObject>("ShowObject");
  r.Add<TextChanger>("TextChanger");
  r.Add<YardZarn_ClickablePoint>("YardZarn_ClickablePoint");
  r.Add<Zarn_CameraFollow>("Zarn_CameraFollow");
  r.Add<Zarn_HomeManager>("Zarn_HomeManager");
  r.Add<Zarn_YardManager>("Zarn_YardManager");
}

// The game manager subscribes its player placement before the quest manager starts the first quest.
void SetGameStartOrder(engine::World& world) {
  // Lower numbers start earlier: GameManager at -10, then CameraFollow at -5, then the quest
  // manager, which has no entry here. Were GameManager to start after the quest manager, the first
  // quest would begin with nobody subscribed to place the player.
  world.SetStartOrder<GameManager>(-10);
  // The town camera takes its offset from the player's place in the scene, before the first quest moves it.
  world.SetStartOrder<CameraFollow>(-5);
}

void InstallGame(engine::World& world) {
  // The strings registered here are separate from the start order, which finds its classes by
  // template type.
  RegisterGameClasses();
  SetGameStartOrder(world);
}
