// Registers the engine's own component classes under the names content uses.
#pragma once

namespace engine {
void RegisterEngineClasses();
}
