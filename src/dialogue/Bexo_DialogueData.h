// A dialogue asset: an ordered list of lines, one asset a file under assets/, loaded once and shared.
#pragma once
#include <memory>
#include <vector>

#include "dialogue/DialogueDetails.h"
#include "platform/content/ClassInfo.h"

struct Bexo_DialogueData {
  std::vector<DialogueDetails> dialogueDetails;

  static void Describe(engine::ClassInfo<Bexo_DialogueData>& c) {
    c.Field("dialogueDetails", &Bexo_DialogueData::dialogueDetails);
  }
};

// A dialogue as played: assets one after another, each asset's lines in stored order.
using DialogueList = std::vector<std::shared_ptr<const Bexo_DialogueData>>;

// Lines of every asset of the list, a missing asset counting none.
inline size_t LineCount(const DialogueList& list) {
  size_t n = 0;
  for (const auto& d : list) n += d ? d->dialogueDetails.size() : 0;
  return n;
}
