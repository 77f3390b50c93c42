#include "kit/ui/SpyWindow.h"

CSpyWindow::~CSpyWindow()
{
  Write("~");
}

void CSpyWindow::Update(float seconds)
{
  Write("update");
  CJWindow::Update(seconds);
}

void CSpyWindow::Draw(CFrameInterface* target)
{
  Write("draw");
  CJWindow::Draw(target);
}

void CSpyWindow::OnNotify(CJWindow* sender, int code)
{
  const auto* spy = dynamic_cast<CSpyWindow*>(sender);
  Write("notify " + (spy != nullptr ? spy->GetName() : std::string("?")) + " " + std::to_string(code));
}
