#pragma once
// The base of every window of the toolkit. This first version carries what
// the application drives: the child list, the per-step update, drawing the
// children from the back to the front and the default font; rectangles,
// clipping, faces, input routing and the controls come with the window
// toolkit.

#include "core/ApplicationRootWindow.h"

#include <vector>

class CFont;
class CFrameInterface;

class CJWindow
{
public:
  CJWindow() = default;
  CJWindow(const CJWindow&) = delete;
  CJWindow& operator=(const CJWindow&) = delete;
  virtual ~CJWindow();

  // Routes this step's input and updates the children, frontmost first.
  virtual void Update(float seconds);
  // Draws the visible children into the target, the backmost first, so that
  // the front ones end on top. Windows draw their face first and then call it.
  virtual void Draw(CFrameInterface* target);
  // Puts a window in front of this window's parent (of this window when it
  // has none); mode 6 opens it modal.
  void OpenSibling(CJWindow* window, int placementMode);

  CJWindow* GetParent() const { return m_parent; }
  // Children, the frontmost first. Owned.
  const std::vector<CJWindow*>& GetChildren() const { return m_children; }
  int GetPlacementMode() const { return m_placementMode; }
  bool IsVisible() const { return m_visible; }
  void Show(bool visible) { m_visible = visible; }

  // The toolkit's default font: the font given to the root screen window.
  static void SetDefaultFont(CFont* font);
  static CFont* GetDefaultFont();

private:
  void AddChildInFront(CJWindow* child, int placementMode);

  CJWindow* m_parent = nullptr;
  std::vector<CJWindow*> m_children;
  int m_placementMode = 0;
  bool m_visible = true;
};

// The root window of the toolkit, covering the screen frame: the
// application's root window. This first version draws straight into the
// frame; the draw proxy, the input pump, tooltips and the clipboard keys come
// with the window toolkit.
class CJScreenWindow : public CJWindow, public CApplicationRootWindow
{
public:
  // A given font becomes the toolkit's default font.
  CJScreenWindow(CFrameInterface* screenFrame, CFont* defaultFont);

  // When visible, draws the window tree into the screen frame.
  virtual void Render();
  CFrameInterface* GetScreenFrame() const { return m_screenFrame; }

  void UpdateWindows(float seconds) override { Update(seconds); }
  void OpenTopWindow(CJWindow* window, int placementMode) override { OpenSibling(window, placementMode); }
  void DrawWindows() override { Render(); }

private:
  CFrameInterface* m_screenFrame;
};
