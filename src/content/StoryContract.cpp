/*
 * Holds a quest list against the rules for its fixed positions, in story order: opening, middle,
 * ending, then one rule for the whole list. The groups share one collector, which looks records up
 * by index and gathers the lines. A short list is reported once for its length, and rules for
 * positions it lacks are left out. Missing records are replaced by empty ones beforehand, so a
 * rule has to check only that its index exists before it reads the record.
 */
#include "content/StoryContract.h"

#include <cmath>

#include "quests/New_QuestData.h"

using Q = New_QuestData;

namespace {

// Agrees with the length rule in Ending for a single inner mark: 22 + 1.
constexpr size_t kLeastQuests = 23;
constexpr int kNewPlayerCoins = 1000 + 3 * 20;  // the start and the three deliveries of the tutorial
constexpr float kNearPost = 5.0f;

bool AtHome(const Q& q) { return q.isAtHome_Yard || q.isAtHome_Inner; }
// Wider than AtHome: a quest with only isAtHome_ZARN or isEndPart set counts here but not there.
bool OpensACutscene(const Q& q) { return AtHome(q) || q.isAtHome_ZARN || q.isEndPart; }

class Breaches {
 public:
  explicit Breaches(const StoryContract::Quests& q) : quests(q) {}
  // Beyond the list's end a rule does not apply.
  const Q* At(size_t i) { return i < quests.size() ? quests[i].get() : nullptr; }
  // The bounds test here does not protect the arguments, which are evaluated before the call: a
  // caller that reads a record for `holds` must have checked At(i) first.
  void Expect(size_t i, bool holds, const std::string& what) {
    if (At(i) && !holds) lines.push_back("quest " + std::to_string(i) + ": " + what);
  }
  // The greeting at quest i is stored in the record before it, so Greets(9) reads quest 8 and the
  // breach is listed under 8. `i` must be at least 1 and within the list.
  void Greets(size_t i) { Expect(i - 1, LineCount(At(i - 1)->backToGameplayFromAnyHome) > 0, "its backToGameplayFromAnyHome is empty, but it is the greeting at " + std::to_string(i)); }
  void MovesOnByItself(size_t i) { Expect(i, At(i)->questActivateButton == Q::QuestType::None, "the story moves it on by itself, so it offers no quest button"); }
  std::vector<std::string> lines;

 private:
  const StoryContract::Quests& quests;
};

void Opening(Breaches& b, const StoryContract::Town& town) {
  if (town.firstDialogueLines == 0) b.lines.push_back("quest 0: the dialogue manager's firstDialogue is empty");
  if (b.At(1)) b.Greets(1);
  for (size_t i : {1, 2, 3}) if (b.At(i)) b.MovesOnByItself(i);
  // Measured on the ground plane, height left out: a place 3 off in x and 4 in z is exactly 5 away
  // and still passes.
  if (const Q* q = b.At(2); q && town.post)
    b.Expect(2, std::hypot(q->questPos.x - town.post->x, q->questPos.z - town.post->z) <= kNearPost,
             "the work tutorial's place is at the post, where the refill moves it on");
  if (b.At(3)) {
    b.Expect(3, town.orderMarkers >= 3, "three deliveries of one load: the work needs three order markers");
    b.Expect(3, town.workDialogueLines > 0, "the deliveries play the mid-work dialogue, which is empty");
  }
  if (const Q* q = b.At(4)) {
    b.Expect(4, q->questActivateButton == Q::QuestType::Buy, "the first paid quest is a Buy quest");
    // The upper limit is 1000 + 3 * 20 = 1060, so a price of 1060 passes, while 1061 and 0 are
    // breaches.
    b.Expect(4, q->coinRequirement > 0 && q->coinRequirement <= kNewPlayerCoins,
             "priced within what a new player has after the work (" + std::to_string(kNewPlayerCoins) + ")");
    b.Expect(4, !OpensACutscene(*q) && !q->isOnlyDialogue, "the buy tutorial needs the quest panel with its price");
  }
}

void Middle(Breaches& b, const StoryContract::Town& town) {
  if (const Q* q = b.At(8)) b.Expect(8, AtHome(*q), "a visit of the player's home");
  if (const Q* q = b.At(9)) {
    b.Greets(9);
    b.Expect(9, q->questActivateButton != Q::QuestType::None && !OpensACutscene(*q), "an ordinary quest at its place");
  }
  // Both home flags must be off as well: isAtHome_ZARN together with isAtHome_Yard is a breach
  // here.
  if (const Q* q = b.At(10)) {
    b.Expect(10, q->isAtHome_ZARN && !AtHome(*q) && !q->isOnlyDialogue, "leads through the black page to the Zarn yard");
    b.Expect(10, LineCount(q->afterBuyDialogues) > 0, "the black-page sequence plays its afterBuyDialogues, which are empty");
    b.Expect(10, LineCount(q->yardDialogues) > 0, "the first visit of the Zarn yard plays its yardDialogues, which are empty");
  }
  if (b.At(12)) {
    b.Greets(12);
    b.MovesOnByItself(12);
  }
  if (const Q* q = b.At(15)) {
    b.Expect(15, q->isAtHome_Yard && q->isAtHome_Inner && !q->isOnlyDialogue, "a visit of the yard and the inner rooms");
    b.Expect(15, LineCount(q->beforeBuyDialogues) > 0, "the visit starts from its beforeBuyDialogues, which are empty");
  }
  if (b.At(16)) {
    b.Greets(16);
    b.MovesOnByItself(16);
  }
  if (const Q* q = b.At(17)) {
    // Looks back over quests 0 to 16, and only when the list reaches 17; each earlier trigger
    // quest gets a line of its own.
    for (size_t i = 0; i < 17; ++i)
      if (b.At(i)) b.Expect(i, !b.At(i)->isDialogueTrigger, "uses a dialogue trigger before 17, which needs the first one");
    b.Expect(17, !q->isRinging, "a walk-in trigger, not a ringing one (that would skip 18)");
    b.Expect(17, town.dialogueTriggers > 0, "a walk-in trigger quest, but the town has no dialogue triggers");
  }
  if (const Q* q = b.At(18)) b.Expect(18, AtHome(*q), "a home visit whose way back greets at 19");
  if (b.At(19)) b.Greets(19);
}

void Ending(Breaches& b, const StoryContract::Town& town, size_t count) {
  if (const Q* q = b.At(20)) {
    b.Expect(20, q->isEndPart, "the later visit of the Zarn yard is an isEndPart quest");
    b.Expect(20, LineCount(q->afterBuyDialogues) > 0, "the later Zarn yard plays its afterBuyDialogues, which are empty");
  }
  if (const Q* q = b.At(21)) b.Expect(21, LineCount(q->zarnHomeInnerDialogue) > 0, "its zarnHomeInnerDialogue opens the Zarn rooms");
  // Runs to the end of the list, because the number of quests in the Zarn rooms follows from the
  // marks: with 3 marks the list must hold 25, which makes these quests 21 to 24.
  for (size_t i = 21; i < count; ++i)
    b.Expect(i, LineCount(b.At(i)->afterBuyDialogues) > 0, "the Zarn rooms play its afterBuyDialogues, which are empty");
  // Zero marks still apply the rule and ask for exactly 22 quests; only an absent count skips it.
  if (town.innerMarks && count != 22 + *town.innerMarks)
    b.lines.push_back("the list holds " + std::to_string(count) + " quests; with " + std::to_string(*town.innerMarks) +
                      " inner marks it must hold " + std::to_string(22 + *town.innerMarks));
}

}  // namespace

std::vector<std::string> StoryContract::Breaches(const Quests& quests, const Town& town) {
  // A missing record is a breach of its own; the rules then read it as a new, empty record.
  Quests present;
  for (const auto& q : quests) present.push_back(q ? q : std::make_shared<const Q>());
  ::Breaches b(present);
  if (quests.size() < kLeastQuests)
    b.lines.push_back("the list holds " + std::to_string(quests.size()) + " quests; the story needs at least " +
                      std::to_string(kLeastQuests));
  // Reads the list as given, because in `present` the gaps are already filled.
  for (size_t i = 0; i < quests.size(); ++i)
    if (!quests[i]) b.lines.push_back("quest " + std::to_string(i) + ": no record");
  Opening(b, town);
  Middle(b, town);
  Ending(b, town, present.size());
  // Applies at every index, so a home quest at a position without a rule of its own is covered
  // too.
  for (size_t i = 0; i < present.size(); ++i)
    b.Expect(i, !(AtHome(*present[i]) && present[i]->isMoving),
             "a home quest sets isMoving, so the return to town would repeat it forever");
  return b.lines;
}
