#pragma once
// How a model reaches the dialog scripts that hold its description text. The
// scripting subsystem owns the scripts and registers them at start-up; a
// program linked without it shows no descriptions.

class CNamedList;

class CModelDescriptions
{
public:
  virtual ~CModelDescriptions() = default;

  // The lines of a script, the choices of "Description Line"; null when the
  // script does not exist.
  virtual CNamedList* GetScriptLines(int script) = 0;
  // The text of a line; "" when it does not exist.
  virtual const char* GetLineText(int script, int line) = 0;
  // Files a text as a line of the named script (an existing line with the
  // same text is reused): outScript and outLine are -1 when it cannot be filed.
  virtual void FileText(const char* text, const char* scriptName, int* outScript, int* outLine) = 0;
};

void SetModelDescriptions(CModelDescriptions* descriptions);
// The registered descriptions; null when there are none.
CModelDescriptions* GetModelDescriptions();
