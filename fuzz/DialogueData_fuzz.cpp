// Arbitrary bytes as a dialogue asset beside the real content: it loads, or fails naming the file and a JSON path.
#include "ContentFuzz.h"
#include "dialogue/Bexo_DialogueData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ContentFolder folder("dialogues/zz_fuzz.json");
  folder.Write(data, size);
  folder.Load<Bexo_DialogueData>();
  return 0;
}
