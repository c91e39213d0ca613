// Registers the engine's own component classes under the names content uses, and its kinds of data file.
#pragma once

namespace engine {
void RegisterEngineClasses();
}
