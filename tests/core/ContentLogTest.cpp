// Bytes taken from content reach messages only as a bounded, printable quote,
// and each problem is one log line naming its file.

#include "core/ContentLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct SQuoteCase {
  const char* what;
  std::string bytes;
  std::string quoted;
};

TEST(QuoteContent, IsPrintableBoundedAndMarkedWhenCut)
{
  const std::vector<SQuoteCase> cases = {
      {"empty", "", ""},
      {"plain name", "CFrame", "CFrame"},
      {"control characters", std::string("a\r\nb\x1b[2J\0c", 10), "a??b?[2J?c"},
      {"bytes above ASCII", "\x80\xff\xc3\xa9", "????"},
      {"exactly the limit", std::string(64, 'x'), std::string(64, 'x')},
      {"one past the limit", std::string(65, 'x'), std::string(64, 'x') + "..."},
      {"three hundred binary bytes", std::string(300, '\x01'), std::string(64, '?') + "..."},
  };
  for (const SQuoteCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(QuoteContent(c.bytes), c.quoted);
  }
}

std::vector<std::string> g_lines;

TEST(ContentLog, OneLineNamesTheFileAndTheProblem)
{
  g_lines.clear();
  SetContentLogSink([](const char* line) { g_lines.emplace_back(line); });
  LogContentProblem("Fonts/-Small.tga", "image refused");
  LogContentProblemF("Sounds/a\nb.wav", "sound refused after %d bytes", 12);
  ASSERT_EQ(g_lines.size(), 2u);
  EXPECT_EQ(g_lines[0], "Fonts/-Small.tga: image refused");
  // A name with control characters stays on its one line.
  EXPECT_EQ(g_lines[1], "Sounds/a?b.wav: sound refused after 12 bytes");
}

} // namespace
