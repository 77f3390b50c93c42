#include "ui/JWindow.h"

CJWindow::~CJWindow()
{
  for (CJWindow* child : children_) {
    delete child;
  }
}

void CJWindow::Update(float seconds)
{
  // A child may open or close windows while it updates: walk a copy.
  const std::vector<CJWindow*> children = children_;
  for (CJWindow* child : children) {
    child->Update(seconds);
  }
}

void CJWindow::OpenSibling(CJWindow* window, int placementMode)
{
  CJWindow* host = parent_ != nullptr ? parent_ : this;
  host->AddChildInFront(window, placementMode);
}

void CJWindow::AddChildInFront(CJWindow* child, int placementMode)
{
  child->parent_ = this;
  child->placementMode_ = placementMode;
  children_.insert(children_.begin(), child);
}
