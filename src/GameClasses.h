// The game's install hook for a host: every game component class under the name content uses, and the
// game's start order.
#pragma once

namespace engine {
class World;
}

// What a host calls to install the game into its world (engine::GameInstall).
void InstallGame(engine::World& world);
void RegisterGameClasses();
void SetGameStartOrder(engine::World& world);
