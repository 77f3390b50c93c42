/*
 * Adds a two-state button to the info bar when the info item is a weapon with more than one
 * setting, and turns clicks on it into a request to the game. Attach builds the button, OnNotify
 * answers its clicks, and Detach or the destructor removes it. They share m_button, where null
 * means there is no button.
 */
#include "frontend/orvane/GrenadeInfoRenderer.h"

#include "core/PropertyBuilder.h"
#include "frontend/hud/HudStateButton.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/orvane/InfoRendererSupport.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"

IMPLEMENT_PERSISTENT(CGrenadeInfoRenderer, 1.0f, COrvaneInventoryInfoRenderer)

namespace
{
constexpr const char* kGrenadeGroup = "Info Bar/Grenade";
} // namespace

void CGrenadeInfoRenderer::DeclareProperties(CPropertyBuilder<CGrenadeInfoRenderer>& p)
{
  using C = CGrenadeInfoRenderer;
  p.Point("Info Bar/Grenade Button Pos", &C::m_buttonPos);
  p.Point("Info Bar/Grenade Range Pos", &C::m_rangePos);
  p.Point("Info Bar/Grenade Damage Pos", &C::m_damagePos);
  p.AddDescriptor(InfoRenderer::FontChoice("Info Bar/Grenade Font", CFieldAccess::Of(&C::m_font), "Small Blue"));
  p.Point("Buttons/Text Pos", &C::m_textPos);
}

CGrenadeInfoRenderer::CGrenadeInfoRenderer()
{
  ResetProperties();
}

CGrenadeInfoRenderer::~CGrenadeInfoRenderer()
{
  // After Detach the pointer is already null and this does nothing; it matters when the renderer
  // dies while still attached.
  InfoRenderer::RemoveButton(m_bar, m_button);
}

void CGrenadeInfoRenderer::Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  COrvaneInventoryInfoRenderer::Attach(bar, definition);
  m_bar = bar;
  const auto* weapon = InfoRenderer::InfoItemAs<COrvaneWeaponInventoryItem>();
  // The null test on m_button keeps a second Attach from overwriting the pointer to a button that
  // already exists.
  if (weapon != nullptr && weapon->HasMultipleSettings() && m_button == nullptr) {
    m_button = new CHudStateButton(bar, "Grenade Button", &m_buttonPos);
    m_button->SetTextLayout(&m_textPos, m_font, 1);
    m_button->AddImage(FindInterfaceFrame(kGrenadeGroup, "Stun"));
    m_button->AddState("STUN", InfoRenderer::FontIndexOf("Orvane Small"));
    m_button->AddImage(FindInterfaceFrame(kGrenadeGroup, "Kill"));
    m_button->AddState("KILL", InfoRenderer::FontIndexOf("Orvane Small Red"));
    // Any nonzero setting checks the button: 0 gives 0, while 1 and 3 both give 1.
    m_button->SetChecked(weapon->GetWeaponSetting() != 0 ? 1 : 0);
    if (bar != nullptr) {
      bar->AddRendererButton(m_button);
    }
  }
  if (bar != nullptr) {
    bar->RefreshLayout();
  }
}

void CGrenadeInfoRenderer::Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition*)
{
  // Clears m_button as well, so a later Attach can build a new button.
  InfoRenderer::RemoveButton(bar, m_button);
  m_bar = nullptr;
}

bool CGrenadeInfoRenderer::OnNotify(CInfoBarWindow*, CJWindow* sender, int code)
{
  // A null sender is refused on its own account: with no button m_button is null too, the two
  // would compare equal, and the code below would call through null.
  if (code != CJWindow::kNotifyClick || sender == nullptr || sender != m_button) {
    return false;
  }
  if (CInfoBarGame* game = GetInfoBarGame()) {
    game->SendWeaponSetting(m_button->GetChecked());
  }
  return true;
}
