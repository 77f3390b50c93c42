/*
 * Drives the info bar of an energy weapon, whose state is read afresh from the info item at each
 * drawing. Attach sets m_waiting and calls MakeButtons, which clears it once the info item is a
 * weapon; while it stays set, DrawForeground calls Attach again. Clicks on the two buttons reach
 * OnNotify, which passes the button's state to the game and leaves the weapon itself alone. Update
 * moves only the gauge's animation, while the length of the gauge comes from the charge. Detach
 * and the destructor take the buttons off the bar again.
 */
#include "frontend/orvane/PulvarInfoRenderer.h"

#include "core/FloatConversion.h"
#include "core/LocalizedTextTable.h"
#include "core/PropertyBuilder.h"
#include "frontend/hud/HudStateButton.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/orvane/InfoRendererSupport.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_PERSISTENT(CPulvarInfoRenderer, 1.0f, COrvaneInventoryInfoRenderer)

namespace
{
constexpr const char* kPulvarGroup = "Info Bar/Pulvar";
constexpr const char* kPulvarFontName = "Orvane Small";
} // namespace

void CPulvarInfoRenderer::DeclareProperties(CPropertyBuilder<CPulvarInfoRenderer>& p)
{
  using C = CPulvarInfoRenderer;
  using InfoRenderer::FontChoice;
  using InfoRenderer::SequenceChoice;
  p.AddDescriptor(SequenceChoice("Pulvar Power Indicator Sequence", CFieldAccess::Of(&C::m_gaugeSequence)));
  p.AddDescriptor(SequenceChoice("Pulvar Can't Fire Sequence", CFieldAccess::Of(&C::m_cantFireSequence)));
  p.Point("Pulvar Indicator Pos", &C::m_indicatorPos);
  p.Point("Pulvar Range Pos", &C::m_rangePos);
  p.Point("Pulvar Damage Pos", &C::m_damagePos);
  p.AddDescriptor(FontChoice("Pulvar Font", CFieldAccess::Of(&C::m_font), kPulvarFontName));
  p.Point("Overload Offset", &C::m_overloadOffset);
  p.Point("Buttons/Stun Pos", &C::m_stunPos);
  p.Point("Buttons/Stun Text Pos", &C::m_stunTextPos);
  p.String("Buttons/Stun On Text", &C::m_stunOnText, "");
  p.AddDescriptor(FontChoice("Buttons/Stun On Font", CFieldAccess::Of(&C::m_stunOnFont), kPulvarFontName));
  p.String("Buttons/Stun Off Text", &C::m_stunOffText, "");
  p.AddDescriptor(FontChoice("Buttons/Stun Off Font", CFieldAccess::Of(&C::m_stunOffFont), kPulvarFontName));
  p.Point("Buttons/Overload Pos", &C::m_overloadPos);
  p.Point("Buttons/Overload Text Pos", &C::m_overloadTextPos);
  p.String("Buttons/Overload On Text", &C::m_overloadOnText, "");
  p.AddDescriptor(FontChoice("Buttons/Overload On Font", CFieldAccess::Of(&C::m_overloadOnFont), kPulvarFontName));
  p.String("Buttons/Overload Off Text", &C::m_overloadOffText, "");
  p.AddDescriptor(FontChoice("Buttons/Overload Off Font", CFieldAccess::Of(&C::m_overloadOffFont), kPulvarFontName));
}

CPulvarInfoRenderer::CPulvarInfoRenderer()
{
  ResetProperties();
}

CPulvarInfoRenderer::~CPulvarInfoRenderer()
{
  // The destructor's body runs before the members are destroyed, so the position fields whose
  // addresses the buttons were given still exist while the buttons are removed.
  InfoRenderer::RemoveButton(m_bar, m_settingButton);
  InfoRenderer::RemoveButton(m_bar, m_overloadButton);
}

void CPulvarInfoRenderer::MakeButtons(CInfoBarWindow* bar)
{
  // Any weapon item will do here, while DrawForeground asks for an energy weapon. Returning early
  // leaves m_waiting set, which is what brings about the next try.
  const auto* weapon = InfoRenderer::InfoItemAs<COrvaneWeaponInventoryItem>();
  if (weapon == nullptr) {
    return;
  }
  CFrame* ok = FindInterfaceFrame(kPulvarGroup, "OK");
  CFrame* active = FindInterfaceFrame(kPulvarGroup, "Active");
  // The null test keeps a second Attach without a Detach from making a second button. A weapon
  // with a single setting gets no setting button.
  if (weapon->HasMultipleSettings() && m_settingButton == nullptr) {
    m_settingButton = new CHudStateButton(bar, "Pulvar Button", &m_stunPos);
    m_settingButton->SetTextLayout(&m_stunTextPos, m_stunOnFont, 1);
    m_settingButton->AddImage(ok);
    m_settingButton->AddState(m_stunOnText.GetText(), m_stunOnFont);
    m_settingButton->AddImage(active);
    m_settingButton->AddState(m_stunOffText.GetText(), m_stunOffFont);
    // The new button starts from the weapon's present state, so it agrees with the weapon before
    // the first click. A setting other than 0 counts as 1.
    m_settingButton->SetChecked(weapon->GetWeaponSetting() != 0 ? 1 : 0);
    if (bar != nullptr) {
      bar->AddRendererButton(m_settingButton);
    }
  }
  if (weapon->IsOverloadable() && m_overloadButton == nullptr) {
    m_overloadButton = new CHudStateButton(bar, "Overload Button", &m_overloadPos);
    m_overloadButton->SetTextLayout(&m_overloadTextPos, m_overloadOnFont, 1);
    m_overloadButton->AddImage(ok);
    m_overloadButton->AddState(m_overloadOnText.GetText(), m_overloadOnFont);
    m_overloadButton->AddImage(active);
    m_overloadButton->AddState(m_overloadOffText.GetText(), m_overloadOffFont);
    m_overloadButton->SetChecked(weapon->IsOnOverload() ? 1 : 0);
    if (bar != nullptr) {
      bar->AddRendererButton(m_overloadButton);
    }
  }
  // Cleared even when the weapon called for neither button, so one pass with a weapon ends the
  // retries until the next Attach or Detach.
  m_waiting = false;
}

void CPulvarInfoRenderer::Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  COrvaneInventoryInfoRenderer::Attach(bar, definition);
  m_bar = bar;
  m_gaugePosition = 0.0f;
  // Must come before MakeButtons, which clears the flag on success; set afterwards, it would make
  // each drawing attach again. While the retries last, each one also puts the gauge's animation
  // back to its start.
  m_waiting = true;
  MakeButtons(bar);
  if (bar != nullptr) {
    bar->RefreshLayout();
  }
}

void CPulvarInfoRenderer::Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition*)
{
  InfoRenderer::RemoveButton(bar, m_settingButton);
  InfoRenderer::RemoveButton(bar, m_overloadButton);
  m_waiting = true;
  m_bar = nullptr;
}

bool CPulvarInfoRenderer::OnNotify(CInfoBarWindow*, CJWindow* sender, int code)
{
  // The null test matters beyond the click itself: a button that was not made is null too, so a
  // null sender would match it and GetChecked would be called on a null pointer.
  if (code != CJWindow::kNotifyClick || sender == nullptr) {
    return false;
  }
  CInfoBarGame* game = GetInfoBarGame();
  if (sender == m_settingButton) {
    if (game != nullptr) {
      game->SendWeaponSetting(m_settingButton->GetChecked());
    }
    // The click counts as handled even when there is no game to send it to.
    return true;
  }
  if (sender == m_overloadButton) {
    if (game != nullptr) {
      // The duration of 10 seconds goes along whether the overload is being switched on or off.
      game->SendWeaponSettingPair(m_overloadButton->GetChecked() != 0, kOverloadSeconds);
    }
    return true;
  }
  return false;
}

void CPulvarInfoRenderer::Update(float seconds)
{
  COrvaneInventoryInfoRenderer::Update(seconds);
  m_gaugePosition = AdvanceLoop(m_gaugePosition, SequenceAt(m_gaugeSequence), seconds);
}

std::vector<int> CPulvarInfoRenderer::TickPositions(int x, int w, float uses)
{
  // With x = 100, w = 50 and uses = 4 the left end is 75 and the ticks are 75, 87, 100, 112 and
  // 125. With uses of 1 or less only the two ends remain.
  const int left = x - w / 2;
  std::vector<int> ticks{left};
  // The whole numbers i >= 0 below uses - 1, at most one per pixel.
  const double between = uses > 1.0f ? std::ceil(static_cast<double>(uses) - 1.0) : 0.0;
  // The cap by the width keeps a tiny energy use from filling the list with thousands of ticks:
  // 1000 uses on 50 pixels give 50 inner ticks, not 999. A negative width counts as 0.
  const int count = std::min(TruncateToInt(between), std::max(w, 0));
  for (int i = 1; i <= count; ++i) {
    // Each tick is worked out from the left end, not from the tick before it, so the cut-off
    // fractions do not add up: 12.5 becomes 12, and 37.5 becomes 37.
    ticks.push_back(left + TruncateToInt(static_cast<double>(w) * i / uses));
  }
  ticks.push_back(x + w / 2);
  return ticks;
}

void CPulvarInfoRenderer::DrawGauge(CFrameInterface* target, int x, int y,
                                    const COrvaneEnergyWeaponInventoryItem& weapon)
{
  const CSequence* gauge = SequenceAt(m_gaugeSequence);
  CFrame* frame = FrameAtPosition(gauge, m_gaugePosition);
  if (frame == nullptr) {
    return;
  }
  const int w = frame->GetWidth();
  const int h = frame->GetHeight();
  const float energyUse = GetWeaponEnergyUse(&weapon);
  // A full store is 100, so an energy use of 25 gives 4 uses. A use of 0 is taken as 1, which
  // avoids dividing by zero and gives 100 uses.
  const float uses = 100.0f / (energyUse != 0.0f ? energyUse : 1.0f);
  const CColor red(255, 0, 0, 255);
  // The ticks stand on the upper edge of a gauge centred on y: with y = 100 and h = 20 they reach
  // from 86 to 90.
  const int tickBottom = y - h / 2;
  for (int tick : TickPositions(x, w, uses)) {
    target->FillRect(CRect(tick, tickBottom - kTickHeight, tick + 1, tickBottom), &red);
  }
  // The charge runs to 100 and is scaled to a share of 1: a charge of 60 gives 0.6, and a frame 50
  // wide then shows its left 30 pixels.
  const float fill = ClampUnit(weapon.GetCharge() * 0.01f);
  CRect shown;
  frame->GetBounds(shown);
  shown.right = shown.left + RoundToInt(static_cast<double>(shown.right - shown.left) * fill);
  // An empty store leaves a rectangle without width, and the frame is not drawn; the ticks above
  // are drawn regardless.
  if (shown.right > shown.left) {
    target->DrawFrameRect(frame, shown, x, y, SequenceBlitter(*gauge));
  }
}

void CPulvarInfoRenderer::DrawLines(CFrameInterface* target, const COrvaneEnergyWeaponInventoryItem& weapon)
{
  CFont* font = InfoRenderer::FontAt(m_font);
  if (font == nullptr) {
    return;
  }
  CRefString line;
  // Setting 0 is stun, which shows dashes in place of a damage figure.
  if (weapon.GetWeaponSetting() != 0) {
    line.Format("%s: %3.0f", Translate("Damage"), static_cast<double>(weapon.GetWeaponDamage()));
  } else {
    line.Format("%s: ---", Translate("Damage"));
  }
  font->DrawString(target, m_damagePos.x, m_damagePos.y, line.GetText(), 0);
  // The figure is rounded to a whole number and padded to three characters, so 25 takes the same
  // number of characters as 125.
  line.Format("%s: %3.0f", Translate("Range"), static_cast<double>(weapon.GetStrikeRadius()));
  font->DrawString(target, m_rangePos.x, m_rangePos.y, line.GetText(), 0);
  if (weapon.IsOnOverload()) {
    line.Format("%s: %1.1f", Translate("OVERLOAD"), static_cast<double>(weapon.GetOverloadTime()));
    font->DrawString(target, m_overloadOffset.x, m_overloadOffset.y, line.GetText(), 0);
  }
}

void CPulvarInfoRenderer::DrawForeground(CInfoBarWindow* bar, CFrameInterface* target,
                                         const COrvaneInventoryItemDefinition* definition, SIntPair point)
{
  // The new try comes before the weapon is looked up, so buttons can be made in the same drawing
  // that first finds a weapon.
  if (m_waiting) {
    // The buttons appear as soon as the info item is a weapon.
    Attach(bar, definition);
  }
  const auto* weapon = InfoRenderer::InfoItemAs<COrvaneEnergyWeaponInventoryItem>();
  if (weapon == nullptr || target == nullptr) {
    return;
  }
  // A dynamic_cast of a null pointer gives null, so a weapon without a definition skips the gauge
  // just like one with another kind of definition. The text lines are drawn either way.
  if (dynamic_cast<const COrvaneInventoryItemDefinition*>(weapon->GetDefinition()) != nullptr) {
    DrawGauge(target, point.x + m_indicatorPos.x, point.y + m_indicatorPos.y, *weapon);
  }
  DrawLines(target, *weapon);
}
