/*
 * Runs the sliding bar and lends its surface to the renderer of the shown item's definition.
 * ShowItem swaps renderers, detaching the old one before attaching the new; from then on updates,
 * notifications and drawing are forwarded to the attached one and skip it when there is none.
 * Every bar enters itself in one shared list while it lives, so that a scanner text change reaches
 * the renderers of all bars. Font, positions and slide time come from the custom rules when the
 * game has them.
 */
#include "frontend/hud/InfoBarWindow.h"

#include "frontend/hooks/InGameCommands.h"
#include "frontend/hud/MinimapWindow.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Font.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/BitSet.h"
#include "ui/JMenuButton.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <vector>

namespace
{
// The bars alive, told of scanner text changes.
std::vector<CInfoBarWindow*>& LiveBars()
{
  static std::vector<CInfoBarWindow*> bars;
  return bars;
}

constexpr const char* kInfoBarFolder = "Info Bar";

const COrvaneCustomRules* InfoBarRules()
{
  const CLayerGame* game = GetLayerGame();
  return GetOrvaneCustomRules(game != nullptr ? game->GetRules() : nullptr);
}
} // namespace

CInfoBarWindow::CInfoBarWindow(CJWindow* parent) : CSlidingPanel(parent, "Info Bar", kInfoBarFolder, "Background")
{
  LiveBars().push_back(this);
  EnableDirtyRectTracking(true);
  const COrvaneCustomRules* custom = InfoBarRules();
  if (custom != nullptr) {
    SetLayoutRefs(nullptr, &custom->GetInfoPos());
    // Font index 0 leaves the panel's font as it is.
    if (custom->GetInfoWindowFont() != 0) {
      SetFont(GetFontTable().GetFont(custom->GetInfoWindowFont()));
    }
    SetSlideDuration(custom->GetInfoBarPopupTime());
    SetLip(custom->GetInfoBarVisible());
  }
  // CreateMenuButton stores the new button through its second argument, so it has to run before
  // the key action is set and the child added.
  CreateMenuButton(this, &m_openButton, kInfoBarFolder, "Open Button",
                   custom != nullptr ? &custom->GetInfoOpenPos() : nullptr, nullptr);
  m_openButton->SetKeyAction(kToggleMinimapCommand);
  AddChild(m_openButton, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_minimap = new CMinimapWindow(this, "MiniMap", kInfoBarFolder, "Minimap Background");
  if (custom != nullptr) {
    m_minimap->SetLayoutRefs(nullptr, &custom->GetInfoMiniMapPos());
  }
  AddChild(m_minimap, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  // Placed at once, as the other bars are: closed, only its lip above the
  // anchor line.
  RefreshLayout();
}

CInfoBarWindow::~CInfoBarWindow()
{
  // The renderer is detached while the bar is still whole; leaving the list then keeps later
  // scanner notices from reaching a destroyed bar.
  DetachRenderer();
  std::vector<CInfoBarWindow*>& bars = LiveBars();
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

void CInfoBarWindow::NotifyScannerTextChanged()
{
  // The loop walks the live list itself, so a renderer must not create or destroy a bar from
  // within this call.
  for (CInfoBarWindow* bar : LiveBars()) {
    if (bar->m_renderer != nullptr) {
      bar->m_renderer->OnScannerTextChanged(bar);
    }
  }
}

void CInfoBarWindow::DetachRenderer()
{
  if (m_renderer != nullptr) {
    // The member is cleared before Detach runs, so whatever that call sets off in the bar already
    // finds no renderer. The definition is still needed as an argument and is cleared last.
    COrvaneInventoryInfoRenderer* renderer = m_renderer;
    m_renderer = nullptr;
    renderer->Detach(this, m_definition);
  }
  m_definition = nullptr;
}

void CInfoBarWindow::ShowItem(int definitionIndex)
{
  // The index is remembered even when it leads to no definition or no renderer, so asking again
  // for the same one returns here without another lookup.
  if (definitionIndex == m_definitionIndex) {
    return;
  }
  DetachRenderer();
  m_definitionIndex = definitionIndex;
  CObjectFileTable& table = GetInventoryDefinitionTable();
  if (definitionIndex >= 0 && definitionIndex < table.GetEntryCount()) {
    // DetachRenderer has left m_definition null, and the cast gives null for another kind of
    // definition. An index out of range and an unsuitable entry therefore both end with no
    // renderer.
    m_definition = dynamic_cast<const COrvaneInventoryItemDefinition*>(table.GetEntry(definitionIndex));
  }
  m_renderer = m_definition != nullptr ? m_definition->GetInfoRenderer() : nullptr;
  if (m_renderer != nullptr) {
    m_renderer->Attach(this, m_definition);
  }
}

void CInfoBarWindow::AddRendererButton(CJWindow* button)
{
  if (button != nullptr) {
    AddChild(button, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  }
}

void CInfoBarWindow::RemoveRendererButton(CJWindow* button)
{
  if (button != nullptr) {
    RemoveChild(button);
  }
}

SIntPair CInfoBarWindow::GetRendererPoint() const
{
  // The rules are asked on each call, so a changed point takes effect at the next draw; without
  // custom rules the point is the bar's corner.
  const CLayerGame* game = GetLayerGame();
  const COrvaneCustomRules* custom = GetOrvaneCustomRules(game != nullptr ? game->GetRules() : nullptr);
  return custom != nullptr ? custom->GetInfoRendererPos() : SIntPair{0, 0};
}

void CInfoBarWindow::HandleCommands(const CBitSet& commands)
{
  if (commands.Test(kToggleMinimapCommand) && m_openButton != nullptr) {
    m_openButton->Click();
  }
}

void CInfoBarWindow::Update(float seconds)
{
  CSlidingPanel::Update(seconds);
  if (m_renderer != nullptr) {
    m_renderer->Update(seconds);
  }
}

void CInfoBarWindow::OnNotify(CJWindow* sender, int code)
{
  // A renderer that returns true ends the handling, and this holds for the open button's click
  // too, which then does not slide the bar.
  if (m_renderer != nullptr && m_renderer->OnNotify(this, sender, code)) {
    return;
  }
  if (sender == m_openButton && m_openButton != nullptr && code == kNotifyClick) {
    Toggle();
    return;
  }
  CSlidingPanel::OnNotify(sender, code);
}

void CInfoBarWindow::Draw(CFrameInterface* target)
{
  if (target == nullptr) {
    return;
  }
  // The target's type tells the two cases apart: an offset proxy is drawn to as it is, while any
  // other target is first wrapped in a proxy of the bar's own.
  if (dynamic_cast<COffsetClippedProxyFrame*>(target) != nullptr) {
    DrawBar(target);
    return;
  }
  // Drawn as the root: the bar's corner is its own origin, as under a parent.
  COffsetClippedProxyFrame own(target);
  // With no scroll, a bar whose left edge is at 200 gets a horizontal offset of -200.
  own.SetOffset(GetScrollX() - GetAbsoluteRect().left, GetScrollY() - GetAbsoluteRect().top);
  own.SetClipRect(GetClipRect());
  DrawBar(&own);
}

void CInfoBarWindow::DrawFace(CFrameInterface* target)
{
  CSlidingPanel::DrawFace(target);
  if (m_renderer != nullptr) {
    m_renderer->DrawBackground(this, target, m_definition, GetRendererPoint());
  }
}

void CInfoBarWindow::DrawBar(CFrameInterface* target)
{
  // Taken before the panel draws, so the foreground uses the point as it stood at the start,
  // whichever renderer is attached by then.
  const SIntPair point = GetRendererPoint();
  CSlidingPanel::Draw(target);
  // The children may have replaced the renderer while drawing.
  if (m_renderer != nullptr) {
    m_renderer->DrawForeground(this, target, m_definition, point);
  }
}

CSequence* CInfoBarWindow::GetCursor(SUiPoint point) const
{
  const CInGameCommands* commands = GetInGameCommands();
  CSequence* cursor = commands != nullptr ? commands->GetPlayfieldCursor() : nullptr;
  return cursor != nullptr ? cursor : CSlidingPanel::GetCursor(point);
}
