// Where the game's files are on this platform: content read through SDL's file streams (on a phone, from the
// app's package), saved data in SDL's preference folder (on a phone, the app's internal storage).
#pragma once
#include <filesystem>

namespace engine::sdl {

class SdlFiles {
 public:
  // Routes the core's content reads through SDL's streams until `Unroute`.
  static void Route();
  static void Unroute();
  // The per-user folder for saved settings; empty when SDL cannot make one.
  static std::filesystem::path PreferencePath();
  // The content folder the window reads when none is given: beside the executable on a desktop, the
  // package's own assets (relative names) on a phone.
  static std::filesystem::path DefaultAssets();
};

}  // namespace engine::sdl
