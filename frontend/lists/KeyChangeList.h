#pragma once
// CKeyChangeList: the key configuration screen's list of the commands that
// just lost their input to another command, each line shown for 10 seconds
// in the order the changes came, one font height apart.

#include "ui/JLayoutWindow.h"

#include <string>
#include <vector>

class CFont;

class CKeyChangeList : public CJLayoutWindow
{
public:
  static constexpr float kLineSeconds = 10.0f;

  explicit CKeyChangeList(CJWindow* parent = nullptr);

  // "%s action deleted." (translated, when the translation's conversions
  // match) filled with the command's translated name.
  void AddDeletedCommand(const char* commandName);

  struct SEntry {
    std::string text;
    float remaining;
  };
  const std::vector<SEntry>& GetEntries() const { return m_entries; }

  // Ages every line; a line whose time is up goes.
  void Update(float seconds) override;
  void DrawFace(CFrameInterface* target) override;

private:
  CFont* m_listFont;
  std::vector<SEntry> m_entries;
};
