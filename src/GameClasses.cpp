#include "GameClasses.h"

#include "audio/AudioManager.h"
#include "audio/VolumeSetting.h"
#include "economy/CoinManager.h"
#include "economy/ScoreManager.h"
#include "flow/Core.h"
#include "flow/Menu.h"
#include "flow/Pause_GamePlay.h"
#include "gifts/FetchGifts.h"
#include "gifts/GiftSection.h"
#include "gifts/GiftsWindow.h"
#include "gifts/Phone.h"
#include "platform/content/ClassRegistry.h"
#include "periphery/Console.h"
#include "periphery/OpenURL_Manager.h"
#include "platform/core/World.h"
#include "player/PlayerMovement.h"
#include "text/PersianLang.h"

void RegisterGameClasses() {
  auto& r = engine::ClassRegistry::Get();
  r.Add<AudioManager>("AudioManager");
  r.Add<CoinManager>("CoinManager");
  r.Add<Core>("Core");
  r.Add<Menu>("Menu");
  r.Add<My::Console>("Console");
  r.Add<OpenURL_Manager>("OpenURL_Manager");
  r.Add<Pause_GamePlay>("Pause_GamePlay");
  r.Add<PlayerMovement>("PlayerMovement");
  r.Add<Quellwind::Phone>("Phone");
  r.Add<Quellwind::FetchGifts>("FetchGifts");
  r.Add<Quellwind::GiftSection>("GiftSection");
  r.Add<Quellwind::GiftsWindow>("GiftsWindow");
  r.Add<ScoreManager>("ScoreManager");
  r.Add<Toruk::PersianLang>("PersianLang");
  r.Add<VolumeSetting>("VolumeSetting");
}

void SetGameStartOrder(engine::World&) {}

void InstallGame(engine::World& world) {
  RegisterGameClasses();
  SetGameStartOrder(world);
}
