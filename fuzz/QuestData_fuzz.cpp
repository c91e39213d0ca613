// Arbitrary bytes as a quest record beside the real content: it loads and its canonical form loads as well and
// is stable, or it fails naming the file and a JSON path.
#include "ContentFuzz.h"
#include "quests/New_QuestData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ContentFolder folder("quests/zz_fuzz.json");
  folder.Write(data, size);
  if (folder.Load<New_QuestData>()) folder.ExpectCanonicalRoundTrip<New_QuestData>();
  return 0;
}
