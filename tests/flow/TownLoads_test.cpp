// The town loaded round after round by input, menu to menu through a visit home, leaves every round with what the
// first one left: live objects, frame systems, event handlers, sequences, cached assets and the live lists.
#include <map>
#include <ostream>

#include "gifts/FetchGifts.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Asset.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "support/GameFixture.h"
#include "support/TownRounds.h"

namespace {

// Everything a round could leave behind, counted with the menu up.
struct Census {
  size_t objects, sceneObjects, systems, sequences, assets, colliders, adListeners;
  size_t cameras, canvases, sources, joysticks;
  size_t sceneLoadedHandlers, logHandlers, giftHandlers, keyHandlers;
  bool operator==(const Census&) const = default;
};

void PrintTo(const Census& c, std::ostream* os) {
  *os << "objects " << c.objects << ", in scenes " << c.sceneObjects << ", systems " << c.systems << ", sequences "
      << c.sequences << ", assets " << c.assets << ", colliders " << c.colliders << ", ad listeners " << c.adListeners
      << ", cameras " << c.cameras << ", canvases " << c.canvases << ", sources " << c.sources << ", joysticks "
      << c.joysticks << ", handlers: scene loaded " << c.sceneLoadedHandlers << ", log " << c.logHandlers << ", gifts "
      << c.giftHandlers << ", saved keys " << c.keyHandlers;
}

class TownLoads : public GameFixture {
 protected:
  TownLoads() {
    rounds::Seed(*settings);
    world.assetsDir = rounds::Assets(dir);
    world.sceneBuilder = [assets = world.assetsDir](engine::Scene& s) { engine::SceneLoader::Build(s, assets); };
    world.sceneLoaded.Add(this, [this](const std::string& name) { ++loads[name]; });
    host.Boot();
  }

  Census Count() const {
    size_t inScenes = world.PersistentScene().Objects().size();
    for (auto& scene : world.LoadedScenes()) inScenes += scene->Objects().size();
    return {engine::Object::LiveCount(), inScenes, world.JoinedSystems(), world.RunningSequences(),
            engine::AssetCache::Count(), physics.ColliderCount(), host.ads.ListenerCount(),
            engine::Camera::allCameras().size(), engine::Canvas::Sorted().size(), engine::AudioSource::All().size(),
            engine::Joystick::All().size(), world.sceneLoaded.HandlerCount(), engine::Log::Stream().HandlerCount(),
            Quellwind::FetchGifts::OnCollected.HandlerCount(),
            settings->OnKeySet.HandlerCount() + settings->OnFlush.HandlerCount()};
  }

  std::map<std::string, int> loads;
};

TEST_F(TownLoads, EveryRoundLeavesWhatTheFirstLeft) {
  constexpr int kRounds = 50;
  std::string script;
  for (int n = 0; n < kRounds; ++n) script += rounds::Script(n);
  engine::HeadlessRunner runner(host, engine::InputScript::Parse(script));
  // A round is over half a second before the next one presses play.
  runner.RunUntil(rounds::Start(1) - 0.5);
  const Census first = Count();
  runner.RunUntil(rounds::Start(kRounds) - 0.5);
  EXPECT_EQ(Count(), first);
  // Every round went the whole way.
  EXPECT_EQ(loads["Home_Yard"], kRounds);
  EXPECT_EQ(loads["Home_Inner"], kRounds);
  EXPECT_EQ(loads["Gameplay"], 2 * kRounds);
  EXPECT_EQ(loads["Menu"], kRounds + 1);
  EXPECT_TRUE(engine::SceneManager::IsLoaded("Menu"));
}

}  // namespace
