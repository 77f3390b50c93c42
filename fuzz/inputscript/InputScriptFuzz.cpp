// Input scripts: the bytes as the script file the game replays, loaded from
// disk as the game loads it; a script that loads is written back in its text
// form, which must load again to the same text.

#include "FuzzHarness.h"

#include "platform/InputScript.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr const char* kScriptFile = "script.input";

std::vector<std::string> InputScriptSeeds()
{
  return {
      "Tavrel Input Script 1\n# A comment, then the messages of each word.\n"
      "10 move 348 203\n12 button-down 0 348 203\n13 button-up 0 348 203\n"
      "20 double-click 0 421 105\n30 key-down F8\n31 key-up F8\n32 char 68\n"
      "40 wheel -120\n50 report-windows\n60 wait-file Done.txt\n70 close\n",
      "Tavrel Input Script 1\r\n160 key-down Escape\r\n161 char 27\r\n163 key-up Escape\r\n2250 close\r\n",
      "Tavrel Input Script 1\n2147483647 close\n",
  };
}

std::vector<std::string> InputScriptWords()
{
  return {"Tavrel Input Script 1",
          "move",
          "button-down",
          "button-up",
          "double-click",
          "key-down",
          "key-up",
          "char",
          "wheel",
          "report-windows",
          "wait-file",
          "close",
          "Escape",
          "F8",
          "F11",
          "F12",
          "2147483648",
          "-1"};
}

const bool kInputScriptWordsRegistered = RegisterFuzzWords("inputscript", &InputScriptWords);

} // namespace

TAVREL_FUZZ_TARGET(inputscript, &InputScriptSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile(kScriptFile, bytes);
  CInputScript script;
  std::string error;
  if (!script.Load(kScriptFile, error)) {
    if (error.empty()) {
      std::fprintf(stderr, "a script refused without a reason\n");
      std::abort();
    }
    return;
  }
  // What the recorder writes loads again as the same script.
  const std::string written = script.Format();
  CInputScript again;
  if (!again.Parse(written, error) || again.Format() != written) {
    std::fprintf(stderr, "the script written back does not read the same: %s\n", error.c_str());
    std::abort();
  }
}
