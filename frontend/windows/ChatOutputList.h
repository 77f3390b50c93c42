#pragma once
// CChatOutputList: the chat lines received in a network game, newest at the
// bottom, shown for 10 seconds after the last one came and fading out during
// the last of them. It keeps only the lines that fit; it never takes the
// mouse. At most one exists: it is where the game delivers its text lines.

#include "ui/JImageWindow.h"

#include <string>
#include <vector>

class CChatOutputList : public CJImageWindow
{
public:
  static constexpr float kDisplayTime = 10.0f;

  // Registers itself as the game's text-line handler.
  explicit CChatOutputList(CJWindow* parent);
  // Unregisters itself.
  ~CChatOutputList() override;

  // Appends a copy of the text and shows the list for 10 seconds.
  void AddLine(const char* text);
  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  const std::string& GetLine(int index) const { return m_lines[static_cast<std::size_t>(index)]; }
  float GetDisplayTime() const { return m_displayTime; }

  void Update(float seconds) override;
  // The lines from the newest up, each over its shadow; the lines that no
  // longer start inside the window are deleted.
  void Draw(CFrameInterface* target) override;
  // At "Chat Output Pos".
  void RefreshLayout() override;

  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  bool MouseWheel(int steps, SUiPoint point) override;

private:
  void DrawLines(CFrameInterface* target);

  std::vector<std::string> m_lines;
  float m_displayTime = 0.0f;
};

// The game's chat output list; null while none is open.
CChatOutputList* GetGameChatOutputList();
