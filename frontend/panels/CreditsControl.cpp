/*
 * Gives the credits scroller a window whose rectangle comes from the credits menu definition at
 * each layout refresh, and hands it the clipped part of that rectangle at each draw.
 */
#include "frontend/panels/CreditsControl.h"

#include "frontend/orvane/OrvaneCreditsMenu.h"
#include "frontend/windows/InterfaceWindows.h"
#include "rules/orvane/AnimatedMenuInfo.h"

#include <algorithm>

namespace
{
COrvaneCreditsMenu* FindCreditsDefinition()
{
  const CInterfaceWindows* windows = GetInterfaceWindows();
  CAnimatedMenuInfo* entry = windows != nullptr ? windows->FindInterfaceEntry(CCreditsControl::kMenuId) : nullptr;
  return entry != nullptr ? dynamic_cast<COrvaneCreditsMenu*>(entry->GetDefinition()) : nullptr;
}
} // namespace

CCreditsControl::CCreditsControl(const char* fileName, CFont* font)
    : CJWindow(nullptr, "~credits control"), m_scroller(fileName, font)
{
}

void CCreditsControl::RefreshLayout()
{
  CJWindow::RefreshLayout();
  COrvaneCreditsMenu* definition = FindCreditsDefinition();
  // Without a definition the rectangle stays as the base refresh left it.
  if (definition == nullptr) {
    return;
  }
  // Held by reference, so the raised size is written back: a stored 30 by 400 becomes 50 by 400 in
  // the definition.
  SIntPair& size = definition->GetCreditSize();
  size.x = std::max(size.x, kMinimumSide);
  size.y = std::max(size.y, kMinimumSide);
  const SIntPair position = definition->GetCreditPos();
  SetRect(CRect{position.x, position.y, position.x + size.x, position.y + size.y});
}

void CCreditsControl::Draw(CFrameInterface* target)
{
  m_scroller.Draw(target, GetClippedRect());
}
