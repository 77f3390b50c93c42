/*
 * Types out the game's scanner text inside a box set by the custom rules. A text change copies the
 * game's text into m_textManager, Update advances the typing, and DrawForeground wraps and draws
 * the part visible so far.
 */
#include "frontend/orvane/OmnivexInfoRenderer.h"

#include "core/PropertyBuilder.h"
#include "frontend/hooks/InfoBarGame.h"
#include "frontend/hud/InfoBarWindow.h"
#include "graphics/Font.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "world/LayerGame.h"

IMPLEMENT_PERSISTENT(COmnivexInfoRenderer, 1.0f, COrvaneInventoryInfoRenderer)

void COmnivexInfoRenderer::DeclareProperties(CPropertyBuilder<COmnivexInfoRenderer>& p)
{
  p.Embedded("Text Manager", &COmnivexInfoRenderer::m_textManager);
}

COmnivexInfoRenderer::COmnivexInfoRenderer()
{
  ResetProperties();
}

void COmnivexInfoRenderer::Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  // Drops what an earlier attachment left in the typing state, before the base class attaches.
  m_textManager.SetTextChars("");
  COrvaneInventoryInfoRenderer::Attach(bar, definition);
}

void COmnivexInfoRenderer::Detach(CInfoBarWindow*, const COrvaneInventoryItemDefinition*)
{
  if (CInfoBarGame* game = GetInfoBarGame()) {
    // Empties the game's copy of the text; the renderer's own copy is emptied by the next Attach.
    game->SetOmnivexText("");
  }
}

void COmnivexInfoRenderer::OnScannerTextChanged(CInfoBarWindow*)
{
  CInfoBarGame* game = GetInfoBarGame();
  // The notification carries no text, so it is fetched from the game; without a game the display
  // empties.
  m_textManager.SetTextChars(game != nullptr ? game->GetOmnivexText() : "");
}

void COmnivexInfoRenderer::Update(float seconds)
{
  m_textManager.Advance(seconds);
  COrvaneInventoryInfoRenderer::Update(seconds);
}

void COmnivexInfoRenderer::DrawForeground(CInfoBarWindow* bar, CFrameInterface* target,
                                          const COrvaneInventoryItemDefinition*, SIntPair point)
{
  const CLayerGame* game = GetLayerGame();
  const COrvaneCustomRules* custom = GetOrvaneCustomRules(game != nullptr ? game->GetRules() : nullptr);
  CFont* font = bar != nullptr ? bar->GetFont() : nullptr;
  if (custom == nullptr || font == nullptr || target == nullptr) {
    return;
  }
  const SIntPair box = custom->GetOmnivexPos();
  const SIntPair size = custom->GetOmnivexSize();
  m_textManager.GetVisibleText(m_visible);
  // The box position is a centre, so half the size is taken off: box (100, 50), point (10, 10) and
  // size (80, 40) start the text at (70, 40). The width also sets the wrapping, while the height
  // serves only the centring.
  m_wrapped.Draw(font, target, box.x + point.x - size.x / 2, box.y + point.y - size.y / 2, m_visible.GetText(), size.x,
                 -1);
}
