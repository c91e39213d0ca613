// Registers every game component class under the name content uses, with the game's start order.
#pragma once

namespace engine {
class World;
}

void RegisterGameClasses();
void SetGameStartOrder(engine::World& world);
