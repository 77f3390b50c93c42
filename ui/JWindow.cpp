#include "ui/JWindow.h"

#include "core/EngineState.h"

#include <algorithm>

namespace
{
CFont* g_defaultFont = nullptr;

void ResetWindowToolkitState()
{
  g_defaultFont = nullptr;
}
const bool kWindowToolkitResetAdded = AddEngineStateReset(&ResetWindowToolkitState);
} // namespace

CJWindow::~CJWindow()
{
  for (CJWindow* child : m_children) {
    delete child;
  }
}

void CJWindow::Update(float seconds)
{
  // A child may open or close windows while it updates: walk a copy.
  const std::vector<CJWindow*> children = m_children;
  for (CJWindow* child : children) {
    child->Update(seconds);
  }
}

void CJWindow::Draw(CFrameInterface* target)
{
  const std::vector<CJWindow*> children = m_children;
  std::for_each(children.rbegin(), children.rend(), [target](CJWindow* child) {
    if (child->IsVisible()) {
      child->Draw(target);
    }
  });
}

void CJWindow::OpenSibling(CJWindow* window, int placementMode)
{
  CJWindow* host = m_parent != nullptr ? m_parent : this;
  host->AddChildInFront(window, placementMode);
}

void CJWindow::AddChildInFront(CJWindow* child, int placementMode)
{
  child->m_parent = this;
  child->m_placementMode = placementMode;
  m_children.insert(m_children.begin(), child);
}

void CJWindow::SetDefaultFont(CFont* font)
{
  g_defaultFont = font;
}

CFont* CJWindow::GetDefaultFont()
{
  return g_defaultFont;
}

CJScreenWindow::CJScreenWindow(CFrameInterface* screenFrame, CFont* defaultFont) : m_screenFrame(screenFrame)
{
  if (defaultFont != nullptr) {
    SetDefaultFont(defaultFont);
  }
}

void CJScreenWindow::Render()
{
  if (IsVisible() && m_screenFrame != nullptr) {
    Draw(m_screenFrame);
  }
}
