/*
 * Wires one game together around its World: settings, trace, classes and systems are set up in the
 * constructor, Boot loads the first scene, and the world's step then drives the joined systems.
 */
#include "platform/host/GameHost.h"

#include "platform/content/BuildList.h"
#include "platform/content/EngineClasses.h"
#include "platform/core/Log.h"
#include "platform/store/SavedKeys.h"
#include "platform/core/Random.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace engine {
GameHost::GameHost(const HostOptions& o, const GameInstall& install)
    : dataDir(o.dataDir.empty() ? SavedSettings::DefaultDirectory() : o.dataDir) {
  OpenSettings();
  if (!o.tracePath.empty()) Trace::Open(o.tracePath);
  // Seeded before the install hook and any scene loading, so random draws made there follow the
  // seed too.
  if (o.seed) Random::InitState(*o.seed);
  RegisterEngineClasses();
  if (install) install(world);
  world.assetsDir = o.assetsDir;
  // Keeps its own copy of the directory, so changing world.assetsDir later does not redirect scene
  // building.
  world.sceneBuilder = [dir = o.assetsDir](Scene& s) { SceneLoader::Build(s, dir); };
  world.JoinFrame(World::Phase::Input, &pointer, [this] { pointer.Step(); });
  world.JoinFrame(World::Phase::BeforeSequences, &web, [this] { web.Poll(); });
  world.JoinFrame(World::Phase::Late, this, [this] { TracePlayer(); });
  physics.Attach(world, pointer);
}

GameHost::~GameHost() {
  CloseSettings();
  Trace::Close();
}

void GameHost::OpenSettings() {
  settings = std::make_unique<SavedSettings>(dataDir);
  SavedKeys::Bind(settings.get());
  // The listeners belong to this settings object, so each reopening has to add them again.
  settings->OnKeySet.Add(this, [](const std::string& key, const char* type, const std::string& value) {
    Trace::Emit("key_set", {{"key", key}, {"type", type}, {"value", value}});
  });
  settings->OnFlush.Add(this, [] { Trace::Emit("key_flush"); });
}

void GameHost::CloseSettings() {
  settings->Save();
  // Unbound before the object is deleted, so SavedKeys is not left with a dangling pointer.
  SavedKeys::Bind(nullptr);
  settings.reset();
}

void GameHost::ReopenSettings() {
  CloseSettings();
  OpenSettings();
}

void GameHost::TracePlayer() {
  // Starting at -1 lets the first trace through even at time 0; after that, at least 0.25 s lie
  // between two.
  if (!Trace::Enabled() || Time::unscaledTime() < lastPlayerTrace + 0.25) return;
  GameObject* player = world.FindWithTag("Player");
  if (!player) return;
  Vector3 p = player->transform.position();
  // Standing still does not renew the time, so after a pause the first movement is traced at once.
  if (lastPlayerTrace >= 0 && p == lastPlayerPosition) return;
  lastPlayerTrace = Time::unscaledTime();
  lastPlayerPosition = p;
  Trace::Emit("player", {{"pos", {p.x, p.y, p.z}}});
}

void GameHost::Boot() {
  buildScenes = BuildList::Load(world.assetsDir, dataDir);
  // Unlike a requested load, this one runs at once and lets a content error reach the caller.
  world.LoadNow(buildScenes.front());
}

}  // namespace engine
