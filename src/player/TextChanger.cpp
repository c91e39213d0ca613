#include "player/TextChanger.h"

#include "platform/core/Random.h"

void TextChanger::ChangeTextRandom() {
  if (!textQuest || texts.empty()) return;
  textQuest->SetText(texts[engine::Random::Range(0, static_cast<int>(texts.size()))]);
}

void TextChanger::ChangeTextSequential() {
  if (!textQuest || texts.empty()) return;
  const int count = static_cast<int>(texts.size());
  // An index set out of range in content starts again from the first line.
  if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;
  textQuest->SetText(texts[currentIndex]);
  currentIndex = (currentIndex + 1) % count;
}
