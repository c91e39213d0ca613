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
  r.Add<GameManager>("GameManager");
  r.Add<HomeSceneCharacterDisabler>("HomeSceneCharacterDisabler");
  r.Add<InitialCameraSetup>("InitialCameraSetup");
  r.Add<MainMusicManager>("MainMusicManager");
  r.Add<Menu>("Menu");
  r.Add<My::Console>("Console");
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
  r.Add<VolumeSetting>("VolumeSetting");
  r.Add<YardSceneCharacterDisabler>("YardSceneCharacterDisabler");
}

// The game manager subscribes its player placement before the quest manager starts the first quest.
void SetGameStartOrder(engine::World& world) { world.SetStartOrder<GameManager>(-10); }

void InstallGame(engine::World& world) {
  RegisterGameClasses();
  SetGameStartOrder(world);
}
