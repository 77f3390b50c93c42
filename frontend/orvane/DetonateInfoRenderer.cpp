/*
 * Shows the number of placed remote mines and offers a button that triggers them. Update fetches
 * the count once per call and keeps it in m_count, from which both the button's enabled state and
 * the drawn number come, so the two agree. A click sends the mines' name to the game and changes
 * nothing locally; the count follows at a later Update. Attach and Detach bracket the button's
 * time on the bar.
 */
#include "frontend/orvane/DetonateInfoRenderer.h"

#include "core/LocalizedTextTable.h"
#include "core/PropertyBuilder.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/orvane/InfoRendererSupport.h"
#include "graphics/Font.h"
#include "items/orvane/OrvaneRemoteMineInventoryItem.h"
#include "ui/JMenuButton.h"

#include <string>

IMPLEMENT_PERSISTENT(CDetonateInfoRenderer, 1.0f, COrvaneInventoryInfoRenderer)

void CDetonateInfoRenderer::DeclareProperties(CPropertyBuilder<CDetonateInfoRenderer>& p)
{
  using C = CDetonateInfoRenderer;
  using InfoRenderer::FontChoice;
  p.Point("Detonate Button Pos", &C::m_buttonPos);
  p.Point("Detonate Button Text Pos", &C::m_buttonTextPos);
  p.String("Detonate Button Text", &C::m_buttonText, "Detonate");
  p.AddDescriptor(FontChoice("Detonate Button Font", CFieldAccess::Of(&C::m_buttonFont), "Small Blue"));
  p.Point("Count Text Pos", &C::m_countTextPos);
  p.String("Count Text", &C::m_countText, "Count");
  p.AddDescriptor(FontChoice("Count Font", CFieldAccess::Of(&C::m_countFont), "Small Blue"));
  p.Point("Title Pos", &C::m_titlePos);
  p.AddDescriptor(FontChoice("Title Font", CFieldAccess::Of(&C::m_titleFont), "Small Blue"));
}

CDetonateInfoRenderer::CDetonateInfoRenderer()
{
  ResetProperties();
}

CDetonateInfoRenderer::~CDetonateInfoRenderer()
{
  // Takes the button off the bar if the renderer goes away while attached; Detach has otherwise
  // already cleared m_bar.
  InfoRenderer::RemoveButton(m_bar, m_button);
}

void CDetonateInfoRenderer::Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  COrvaneInventoryInfoRenderer::Attach(bar, definition);
  m_bar = bar;
  // Attaching again without a Detach keeps the existing button instead of adding a second.
  if (m_button == nullptr) {
    m_button = InfoRenderer::AddMenuButton(bar, "Info Bar/Remote Mine", "Detonate", m_buttonPos, m_buttonText.GetText(),
                                           m_buttonTextPos, m_buttonFont);
  }
  if (bar != nullptr) {
    bar->RefreshLayout();
  }
}

void CDetonateInfoRenderer::Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition*)
{
  InfoRenderer::RemoveButton(bar, m_button);
  m_bar = nullptr;
}

bool CDetonateInfoRenderer::OnNotify(CInfoBarWindow*, CJWindow* sender, int code)
{
  // Without the null test a null sender would match while no button exists, since m_button is null
  // then too.
  if (code == CJWindow::kNotifyClick && sender != nullptr && sender == m_button) {
    if (CInfoBarGame* game = GetInfoBarGame()) {
      // The name goes out untranslated because it identifies the mines; only the title drawn on
      // the bar is translated.
      game->SendTriggerByName(kMineName);
    }
  }
  // The bar's own handling of the click goes on.
  return false;
}

void CDetonateInfoRenderer::Update(float seconds)
{
  COrvaneInventoryInfoRenderer::Update(seconds);
  const bool mine = InfoRenderer::InfoItemAs<COrvaneRemoteMineInventoryItem>() != nullptr;
  // The mine count is not tied to one item object, so the type of the info item is checked first.
  // With another item, or none, the count is 0 and the button is disabled.
  m_count = mine ? COrvaneRemoteMineInventoryItem::GetMineCount() : 0;
  if (m_button != nullptr) {
    m_button->Enable(m_count != 0);
  }
}

void CDetonateInfoRenderer::DrawForeground(CInfoBarWindow*, CFrameInterface* target,
                                           const COrvaneInventoryItemDefinition*, SIntPair)
{
  if (target == nullptr) {
    return;
  }
  if (CFont* font = InfoRenderer::FontAt(m_countFont)) {
    const char* label = Translate(m_countText.GetText());
    int x = m_countTextPos.x;
    font->DrawString(target, x, m_countTextPos.y, label, 0);
    // Each piece starts where the last one ended, which keeps the line together for a translated
    // label of another length. From x 10, a label 30 wide and a separator 6 wide put the number at
    // 46.
    x += font->GetTextWidth(label, -1);
    font->DrawString(target, x, m_countTextPos.y, ": ", 0);
    x += font->GetTextWidth(": ", -1);
    font->DrawNumber(target, x, m_countTextPos.y, m_count, 0);
  }
  if (CFont* font = InfoRenderer::FontAt(m_titleFont)) {
    // The title lines up with the count, whatever "Title Pos" says across.
    font->DrawString(target, m_countTextPos.x, m_titlePos.y, Translate(kMineName), 0);
  }
}
