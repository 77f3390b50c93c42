#pragma once
// The base of every window of the toolkit. This first version carries what
// the application drives: the child list and the per-step update; drawing,
// input routing and the controls come with the window toolkit.

#include "core/ApplicationRootWindow.h"

#include <vector>

class CJWindow
{
public:
  virtual ~CJWindow();

  // Routes this step's input and updates the children, frontmost first.
  virtual void Update(float seconds);
  // Puts a window in front of this window's parent (of this window when it
  // has none); mode 6 opens it modal.
  void OpenSibling(CJWindow* window, int placementMode);

  CJWindow* GetParent() const { return m_parent; }
  // Children, the frontmost first. Owned.
  const std::vector<CJWindow*>& GetChildren() const { return m_children; }
  int GetPlacementMode() const { return m_placementMode; }

private:
  void AddChildInFront(CJWindow* child, int placementMode);

  CJWindow* m_parent = nullptr;
  std::vector<CJWindow*> m_children;
  int m_placementMode = 0;
};

// The root window of the toolkit, covering the screen: the application's root window.
class CJScreenWindow : public CJWindow, public CApplicationRootWindow
{
public:
  void UpdateWindows(float seconds) override { Update(seconds); }
  void OpenTopWindow(CJWindow* window, int placementMode) override { OpenSibling(window, placementMode); }
};
