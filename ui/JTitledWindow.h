#pragma once
// CJTitledWindow: a top-level window with a textured, bevelled face, an
// optional title bar and Close button, dragged by its face. It claims every
// press that falls on it, so presses never fall through to the game or to
// windows behind it. Clipboard commands go to its first child alone.

#include "ui/JWindow.h"

class CJPushButton;

class CJTitledWindow : public CJWindow
{
public:
  static constexpr char kCloseGlyph = 24;
  static constexpr int kCloseButtonSize = 15;
  static constexpr int kPlaceTopRight = 3;

  // With a title the window is at least as wide as the title + 3 and one
  // font height high. Sets the text margin (and the shared default) to 2 units.
  explicit CJTitledWindow(CJWindow* parent = nullptr, const char* title = nullptr);

  void Draw(CFrameInterface* target) override;
  // The texture, the bevel, the title tile, the title and the etched line under it.
  virtual void DrawFace(CFrameInterface* target);
  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  // A press on the face is swallowed.
  bool MouseDown(int button, SUiPoint point) override;
  // Dragging the face moves a movable window.
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  // The Close button's click closes the window.
  void OnNotify(CJWindow* sender, int code) override;
  bool IsActive() const override { return HasActiveFlag(); }
  // The mouse rests on the face, not on a control.
  void OnHover(SUiPoint point) override;
  // The title bar's height; 0 without a title.
  int GetTopInset() const override;
  // Keeps the Close button in the top-right corner.
  void SetRect(const CRect& rect) override;
  bool Cut(int argument) override;
  bool Copy(int argument) override;
  bool Paste(int argument) override;
  bool Clear(int argument) override;

  void AddCloseButton();
  CJPushButton* GetCloseButton() const { return m_closeButton; }
  void SetMovable(bool movable) { m_movable = movable; }
  bool IsMovable() const { return m_movable; }
  int GetMinimumWidth() const { return m_minimumWidth; }
  int GetMinimumHeight() const { return m_minimumHeight; }

private:
  int FontHeight() const;
  bool ContainsPoint(SUiPoint point) const;

  CJPushButton* m_closeButton = nullptr;
  bool m_movable = true;
  int m_minimumWidth = 10;
  int m_minimumHeight = 10;
};
