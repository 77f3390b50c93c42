// ".VQX" dialog scripts: the bytes as a script file, loaded, then lines
// looked up by name and text and the script saved again.

#include "FuzzHarness.h"

#include "rules/DialogScript.h"

namespace
{

std::vector<std::string> DialogScriptSeeds()
{
  CDialogScript script;
  script.AddLine("Greeting", "Hello there.\nTwo lines.");
  script.AddLine("Farewell", "Go well.   ");
  script.SaveAs("Seed.VQX");
  return {ReadWorkFile("Seed.VQX"), "// a comment\r:One\r\ntext\rmore\r:\r:Two\n"};
}

} // namespace

TAVREL_FUZZ_TARGET(dialogscript, &DialogScriptSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Fuzz.VQX", bytes);
  CDialogScript script;
  if (!script.Load("Fuzz.VQX")) {
    return;
  }
  for (int i = 0; i < script.GetCount(); ++i) {
    script.GetName(i);
    script.GetText(i);
  }
  script.FindLineIndex("Greeting");
  script.FindLineIndexByText("Go well.");
  script.SaveAs("Again.VQX");
}
