// Arbitrary bytes as a dialogue asset beside the real content: it loads and its canonical form loads as well and
// is stable, or it fails naming the file and a JSON path.
#include "ContentFuzz.h"
#include "dialogue/Bexo_DialogueData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ContentFolder folder("dialogues/zz_fuzz.json");
  folder.Write(data, size);
  if (folder.Load<Bexo_DialogueData>()) folder.ExpectCanonicalRoundTrip<Bexo_DialogueData>();
  return 0;
}
