// Input scripts: a malformed line is named by its number and what is wrong with it; odd but readable text plays.
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::InputScript;
using engine::ScriptLine;

namespace {

// Returns the message of the runtime_error that Parse throws, or an empty string when the text
// parses. A malformed case that is wrongly accepted therefore shows up as a mismatch with its
// expected error. An exception of another type is not caught here and fails the test itself.
std::string ErrorOf(const std::string& text) {
  try {
    InputScript::Parse(text);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(InputScript, MalformedLinesNameTheLineAndTheFault) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"nan tap", "script line 1: \"nan\" is not a time in seconds"},
      {"inf tap", "script line 1: \"inf\" is not a time in seconds"},
      {"-1 tap", "script line 1: \"-1\" is not a time in seconds"},
      {"1e999 tap", "script line 1: \"1e999\" is not a time in seconds"},
      {"0x10 tap", "script line 1: \"0x10\" is not a time in seconds"},
      {"1,5 tap", "script line 1: \"1,5\" is not a time in seconds"},
      {"+-1 tap", "script line 1: \"+-1\" is not a time in seconds"},
      {"1", "script line 1: missing command"},
      {"1 TAP", "script line 1: unknown command \"TAP\""},
      {"1 \xff\xfe", "script line 1: unknown command \"\xff\xfe\""},
      {"1 tap now", "script line 1: tap takes 0 argument(s)"},
      {"1 tap-object", "script line 1: tap-object takes 1 argument(s)"},
      {"1 click A B", "script line 1: click takes 1 argument(s)"},
      {"1 stick 0", "script line 1: stick takes 2 argument(s)"},
      {"1 stick nan 0", "script line 1: stick value \"nan\" is not a number in -1..1"},
      {"1 stick 0 -1.5", "script line 1: stick value \"-1.5\" is not a number in -1..1"},
      {"1 key Banana", "script line 1: unknown key \"Banana\""},
      {"1 key", "script line 1: key takes 1 argument(s)"},
      {"1 quit now", "script line 1: quit takes 0 argument(s)"},
      {"1 memory now", "script line 1: memory takes 0 argument(s)"},
      {"1 tap\n\n# a comment\r\n2 dance\n", "script line 4: unknown command \"dance\""},
      {"1 tap\r\n2 tap\r\nlater tap\r\n", "script line 3: \"later\" is not a time in seconds"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST(InputScript, LinesOutOfOrderPlayInTimeOrderKeepingTiesAsWritten) {
  auto lines = InputScript::Parse("5 quit\n# skipped\n\n1 click A # trailing\r\n+1 tap\n0.5e1 key Space\n   \n0 stick -1 1\n");
  ASSERT_EQ(lines.size(), 5u);
  std::vector<std::pair<double, int>> order;
  for (const ScriptLine& l : lines) order.push_back({l.time, l.line});
  EXPECT_EQ(order, (std::vector<std::pair<double, int>>{{0, 8}, {1, 4}, {1, 5}, {5, 1}, {5, 6}}));
  EXPECT_EQ(lines[1].path, "A");
  EXPECT_TRUE(InputScript::Parse("").empty());
  EXPECT_TRUE(InputScript::Parse("# only a comment\n\n").empty());
}

TEST(InputScript, AFileThatCannotBeReadIsNamed) {
  try {
    InputScript::Load("/nonexistent/zarn/script.txt");
    // Without this a Load that returned normally would let the test pass with nothing checked.
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "script /nonexistent/zarn/script.txt: cannot read the file");
  }
}

}  // namespace
