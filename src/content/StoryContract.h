// The quest indices the code names, held against a quest list: what each fixed index must be for the story
// to play from the opening to the ending. A quest list that breaks it plays, but the story stalls or skips.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

struct New_QuestData;

class StoryContract {
 public:
  using Quests = std::vector<std::shared_ptr<const New_QuestData>>;
  // What the scenes add to the records: the town's opening, post, work and triggers, the Zarn rooms' marks.
  struct Town {
    size_t firstDialogueLines = 0;
    std::optional<engine::Vector3> post;
    size_t orderMarkers = 0, workDialogueLines = 0, dialogueTriggers = 0;
    std::optional<size_t> innerMarks;  // absent: the inner rooms have no director to count them
  };

  // One line per breach: "quest <index>: <what it must be>"; empty when the list fits.
  static std::vector<std::string> Breaches(const Quests& quests, const Town& town);
};
