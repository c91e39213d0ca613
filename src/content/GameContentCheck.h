// The game's part of `zarn --check`: every quest record and dialogue asset loaded as the game loads them (with
// the record warnings of QuestContentCheck), and the town's quest list held against the story contract.
#pragma once
#include <filesystem>

#include "platform/content/ContentCheck.h"

class GameContentCheck {
 public:
  // An engine::ContentCheck::GameCheck.
  static void Run(const std::filesystem::path& assetsDir, engine::ContentReport& report);
};
