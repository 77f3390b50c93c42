#pragma once
// CJLayoutWindow: a frame window that the game's layout data places. Its size
// and position are two points held elsewhere (a screen's menu definition, the
// game's custom rules), read again every time its layout is refreshed, so the
// window always shows the current data. It draws no face and is never dragged;
// like every titled window it still claims the presses that fall on it.

#include "ui/JFrameWindow.h"

struct SIntPair;

class CJLayoutWindow : public CJFrameWindow
{
public:
  static constexpr int kInitialSize = 50;

  explicit CJLayoutWindow(CJWindow* parent = nullptr, const char* name = nullptr);

  // Not owned; either may be null. Nothing moves until the next RefreshLayout.
  void SetLayoutRefs(const SIntPair* size, const SIntPair* position);
  const SIntPair* GetSizeRef() const { return m_sizeRef; }
  const SIntPair* GetPositionRef() const { return m_positionRef; }
  // The size from its reference, then the position, then the children's layouts.
  void RefreshLayout() override;

  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  void DrawFace(CFrameInterface* target) override;

  // The list windows of the team selection answer these when the keyboard
  // moves between them; nothing here.
  virtual void LoseListFocus() {}
  virtual void GainListFocus() {}

private:
  const SIntPair* m_sizeRef = nullptr;
  const SIntPair* m_positionRef = nullptr;
};

// Applies the two points to the window (as CJLayoutWindow::RefreshLayout
// does, without the children): menu windows share the rule.
void ApplyLayoutRefs(CJWindow& window, const SIntPair* size, const SIntPair* position);
