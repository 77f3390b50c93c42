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
  DeleteClosedChildren();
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

void CJWindow::DeleteClosedChildren()
{
  std::vector<CJWindow*> closed;
  for (CJWindow* child : m_children) {
    if (child->m_closed) {
      closed.push_back(child);
    }
  }
  std::erase_if(m_children, [](const CJWindow* child) { return child->m_closed; });
  for (CJWindow* child : closed) {
    delete child;
  }
}

void CJWindow::AddChild(CJWindow* child, int placementMode, CJWindow* anchor, int dx, int dy, int /*flags*/)
{
  const CJWindow* previous = m_children.empty() ? nullptr : m_children.front();
  switch (placementMode) {
  case kPlaceTopLeft:
    child->MoveTo(m_padding + dx, m_padding + dy);
    break;
  case kPlaceBelowAnchor:
    if (anchor != nullptr) {
      child->MoveTo(anchor->GetX() + dx, anchor->GetBottom() + dy);
    }
    break;
  case kPlaceRightOfPrevious:
    if (previous != nullptr) {
      child->MoveTo(previous->GetRight() + dx, previous->GetY() + dy);
    }
    break;
  default:
    break;
  }
  AddChildInFront(child, placementMode);
}

void CJWindow::OnNotify(CJWindow* /*sender*/, int /*code*/) {}

void CJWindow::NotifyParent(int code)
{
  if (m_parent != nullptr) {
    m_parent->OnNotify(this, code);
  }
}

void CJWindow::Close()
{
  m_closed = true;
  m_visible = false;
}

void CJWindow::MoveTo(int x, int y)
{
  m_x = x;
  m_y = y;
}

void CJWindow::GrowToFit()
{
  for (const CJWindow* child : m_children) {
    m_width = std::max(m_width, child->GetRight() + m_padding);
    m_height = std::max(m_height, child->GetBottom() + m_padding);
  }
}

CFont* CJWindow::GetFont() const
{
  return m_font != nullptr ? m_font : g_defaultFont;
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
