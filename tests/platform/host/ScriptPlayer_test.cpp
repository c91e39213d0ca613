// Script lines played into the running game: here the "memory" line, which traces the resident set.
#include "platform/host/ScriptPlayer.h"

#include <fstream>

#include "platform/core/Trace.h"
#include "platform/input/InputScript.h"
#include "support/GameFixture.h"

namespace {

class ScriptPlayerTest : public GameFixture {};

TEST_F(ScriptPlayerTest, MemoryLinesTraceTheResidentSetAsItIsThen) {
  engine::ScriptPlayer player(host, engine::InputScript::Parse("0 memory\n0.5 memory\n"));
  engine::Trace::Open(dir / "trace.jsonl");
  Frames(1);
  // Touched, so its pages are resident by the second line.
  std::vector<char> block(64 << 20, 1);
  Seconds(0.5);
  engine::Trace::Close();
  std::vector<long> kb;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);)
    if (auto e = nlohmann::json::parse(line); e["ev"] == "memory") kb.push_back(e["rss_kb"]);
  ASSERT_EQ(kb.size(), 2u);
  EXPECT_GT(kb[0], 1024);
  EXPECT_GE(kb[1] - kb[0], 48 << 10) << "the 64 MiB block counts once it is resident";
  EXPECT_EQ(block.back(), 1);
}

}  // namespace
