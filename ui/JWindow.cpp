#include "ui/JWindow.h"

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
