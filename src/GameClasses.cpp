#include "GameClasses.h"

#include "audio/AudioManager.h"
#include "audio/MainMusicManager.h"
#include "audio/VolumeSetting.h"
#include "cast/Bexo_CharacterBehaviour.h"
#include "cast/Bexo_CharacterManager.h"
#include "dialogue/Bexo_DialogueManager.h"
#include "dialogue/Bexo_DialogueTriggerManager.h"
#include "economy/CoinManager.h"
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
  r.Add<AudioManager>("AudioManager");
  r.Add<Bexo_CharacterBehaviour>("Bexo_CharacterBehaviour");
  r.Add<Bexo_CharacterManager>("Bexo_CharacterManager");
  r.Add<Bexo_DialogueManager>("Bexo_DialogueManager");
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
