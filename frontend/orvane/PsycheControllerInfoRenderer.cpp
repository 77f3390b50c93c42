/*
 * Draws a charge item's information as a pulsing meter with a percentage, and runs the buttons
 * that go with it. Attach adds the buttons to the bar, Update moves the pulse and matches the
 * buttons to the item's state, OnNotify turns a click into a request to the game, and Detach
 * removes the buttons. The displacement renderer extends these steps with a second button and a
 * gradually revealed description, calling the base version in each. The bar is remembered between
 * Attach and Detach so that the destructors can remove buttons too.
 */
#include "frontend/orvane/PsycheControllerInfoRenderer.h"

#include "core/FloatConversion.h"
#include "core/LocalizedTextTable.h"
#include "core/PropertyBuilder.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/orvane/InfoRendererSupport.h"
#include "graphics/Blitter.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"
#include "ui/JMenuButton.h"

IMPLEMENT_PERSISTENT(CPsycheControllerInfoRenderer, 1.0f, COrvaneInventoryInfoRenderer)
IMPLEMENT_PERSISTENT(CPsycheDisplacementInfoRenderer, 1.0f, CPsycheControllerInfoRenderer)

namespace
{
// The meter's blend follows the pulse from 0.6 to 1.
constexpr float kMeterAlphaFloor = 0.6f;
constexpr float kMeterAlphaPulse = 0.4f;
// The description's lines stand two pixels apart.
constexpr int kDescriptionGap = 2;
} // namespace

void CPsycheControllerInfoRenderer::DeclareProperties(CPropertyBuilder<CPsycheControllerInfoRenderer>& p)
{
  using C = CPsycheControllerInfoRenderer;
  using namespace InfoRenderer;
  p.AddDescriptor(SequenceChoice("Meter Sequence", CFieldAccess::Of(&C::m_meterSequence)));
  p.Point("Indicator Position", &C::m_indicatorPosition);
  p.Point("Percent Pos", &C::m_percentPos);
  p.Point("Buttons/Activate Button Pos", &C::m_activateButtonPos);
  p.String("Buttons/Activate Button Text", &C::m_activateButtonText, "");
  p.Point("Buttons/Activate Button Text Pos", &C::m_activateButtonTextPos);
  p.AddDescriptor(FontChoice("Buttons/Activate Button Font", CFieldAccess::Of(&C::m_activateButtonFont), "Small Blue"));
}

void CPsycheDisplacementInfoRenderer::DeclareProperties(CPropertyBuilder<CPsycheDisplacementInfoRenderer>& p)
{
  using C = CPsycheDisplacementInfoRenderer;
  p.Point("Buttons/Center Button Pos", &C::m_centerButtonPos);
  p.String("Buttons/Center Button Text", &C::m_centerButtonText, "");
  p.Point("Buttons/Center Button Text Pos", &C::m_centerButtonTextPos);
  p.AddDescriptor(
      InfoRenderer::FontChoice("Buttons/Center Button Font", CFieldAccess::Of(&C::m_centerButtonFont), "Small Blue"));
  p.String("Text", &C::m_text, "");
  p.Point("Text Pos", &C::m_textPos);
  p.Int("Text Width", &C::m_textWidth, 50);
}

CPsycheControllerInfoRenderer::CPsycheControllerInfoRenderer()
{
  ResetProperties();
}

CPsycheControllerInfoRenderer::~CPsycheControllerInfoRenderer()
{
  // Covers a renderer destroyed while still attached, using the bar that Attach remembered.
  InfoRenderer::RemoveButton(m_bar, m_activateButton);
}

// Shows the button while the charge item is active and hides it while it is not. Without a button,
// or when the current item is not a charge item, nothing changes and the button keeps its last
// state.
void CPsycheControllerInfoRenderer::FollowItem(CJMenuButton* button)
{
  const auto* item = InfoRenderer::InfoItemAs<COrvaneChargeInventoryItem>();
  if (button != nullptr && item != nullptr) {
    button->Show(item->IsActive());
  }
}

void CPsycheControllerInfoRenderer::Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  COrvaneInventoryInfoRenderer::Attach(bar, definition);
  m_bar = bar;
  // The null test keeps a repeated Attach from adding a second button.
  if (m_activateButton == nullptr) {
    m_activateButton =
        InfoRenderer::AddMenuButton(bar, kButtonGroup, kButtonCaption, m_activateButtonPos,
                                    m_activateButtonText.GetText(), m_activateButtonTextPos, m_activateButtonFont);
  }
  // Sets the visibility at once, rather than leaving it wrong until the first Update.
  FollowItem(m_activateButton);
  if (bar != nullptr) {
    bar->RefreshLayout();
  }
}

void CPsycheControllerInfoRenderer::Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition*)
{
  InfoRenderer::RemoveButton(bar, m_activateButton);
  // Once detached, the destructor must not reach for a bar this renderer has left.
  m_bar = nullptr;
}

// Answers true for a click on its own button, even when there is no game to send the request to,
// and false for everything else.
bool CPsycheControllerInfoRenderer::OnNotify(CInfoBarWindow*, CJWindow* sender, int code)
{
  // The null test matters while no button exists: a null sender would otherwise equal the null
  // m_activateButton and pass for a click on it.
  if (code != CJWindow::kNotifyClick || sender == nullptr || sender != m_activateButton) {
    return false;
  }
  if (CInfoBarGame* game = GetInfoBarGame()) {
    game->SendChargeItemSwitch(0);
  }
  return true;
}

// The pulse moves in a straight line between 0 and 1 and turns at each end. Rising from 0.9, a
// step of 0.25 seconds reaches 1.15, which is cut to 1 and turned round; the next such step gives
// 0.75. The overshoot is dropped, not carried into the fall.
void CPsycheControllerInfoRenderer::Update(float seconds)
{
  COrvaneInventoryInfoRenderer::Update(seconds);
  // A one-second rise and a one-second fall.
  m_pulse += seconds * m_pulseDirection;
  if (m_pulse >= 1.0f) {
    m_pulse = 1.0f;
    m_pulseDirection = -1.0f;
  } else if (!(m_pulse > 0.0f)) {
    // The negated test is also true for NaN, so such a value restarts the pulse at 0 instead of
    // persisting.
    m_pulse = 0.0f;
    m_pulseDirection = 1.0f;
  }
  FollowItem(m_activateButton);
}

void CPsycheControllerInfoRenderer::DrawForeground(CInfoBarWindow*, CFrameInterface* target,
                                                   const COrvaneInventoryItemDefinition*, SIntPair point)
{
  if (target == nullptr) {
    return;
  }
  const bool charged = InfoRenderer::InfoItemAs<COrvaneChargeInventoryItem>() != nullptr;
  // Without a charge item the charge counts as 0, which draws the meter's last frame and "00%".
  const float charge = charged ? InfoRenderer::InfoItemChargeFraction() : 0.0f;
  const CSequence* meter = SequenceAt(m_meterSequence);
  if (meter != nullptr && meter->GetFrameCount() > 0) {
    // The frames run from full to empty. With 11 frames, a charge of 1 picks frame 0, 0.7 picks 10
    // * 0.3 = 3, and 0 picks frame 10. The count test above keeps the subtraction from going below
    // zero.
    const int index = RoundToInt(static_cast<double>(meter->GetFrameCount() - 1) * (1.0 - charge));
    CFrame* frame = meter->GetFrame(static_cast<std::uint32_t>(index));
    CBlitter* blitter = meter->GetBlitter();
    if (frame != nullptr && blitter != nullptr) {
      // The alpha is set on the sequence's own blitter, so it is put back after the draw;
      // otherwise later drawing through that blitter would inherit the pulse.
      const float saved = blitter->GetAlpha();
      blitter->SetAlpha(kMeterAlphaFloor + kMeterAlphaPulse * m_pulse);
      target->DrawFrame(frame, point.x + m_indicatorPosition.x, point.y + m_indicatorPosition.y, blitter);
      blitter->SetAlpha(saved);
    }
  }
  if (CFont* font = InfoRenderer::FontNamed("Orvane Small")) {
    CRefString percent;
    // Truncated, not rounded, so 100% appears only at a full charge: 0.996 shows "99%". The format
    // pads to two digits, so 0.057 shows "05%".
    percent.Format("%02d%%", TruncateToInt(charge * 100.0));
    font->DrawString(target, m_percentPos.x, m_percentPos.y, percent.GetText(), 0);
  }
}

CPsycheDisplacementInfoRenderer::CPsycheDisplacementInfoRenderer()
{
  // Resets again although the base constructor has done so: while that one ran, this class's
  // members did not exist yet and virtual calls resolved to the base.
  ResetProperties();
}

CPsycheDisplacementInfoRenderer::~CPsycheDisplacementInfoRenderer()
{
  // This runs before the base destructor, so m_bar can still be used here.
  InfoRenderer::RemoveButton(m_bar, m_centerButton);
}

void CPsycheDisplacementInfoRenderer::Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  // The base goes first: it remembers the bar and adds the activate button ahead of this one.
  CPsycheControllerInfoRenderer::Attach(bar, definition);
  if (m_centerButton == nullptr) {
    m_centerButton =
        InfoRenderer::AddMenuButton(bar, kButtonGroup, kButtonCaption, m_centerButtonPos, m_centerButtonText.GetText(),
                                    m_centerButtonTextPos, m_centerButtonFont);
  }
  if (bar != nullptr) {
    bar->RefreshLayout();
  }
  FollowItem(m_centerButton);
  // The text is translated at this point, so a change to the Text property shows only after the
  // next Attach.
  m_description.SetTextChars(Translate(m_text.GetText()));
  // Update tests this only against null, to tell whether the renderer is attached.
  m_attached = definition;
}

void CPsycheDisplacementInfoRenderer::Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  CPsycheControllerInfoRenderer::Detach(bar, definition);
  // The base call has already cleared m_bar, so the button has to be removed through the
  // parameter.
  InfoRenderer::RemoveButton(bar, m_centerButton);
  m_attached = nullptr;
}

bool CPsycheDisplacementInfoRenderer::OnNotify(CInfoBarWindow* bar, CJWindow* sender, int code)
{
  // Anything but a click on the center button, including a click on the activate button, is left
  // to the base.
  if (code != CJWindow::kNotifyClick || sender == nullptr || sender != m_centerButton) {
    return CPsycheControllerInfoRenderer::OnNotify(bar, sender, code);
  }
  if (CInfoBarGame* game = GetInfoBarGame()) {
    game->SendJumpToControlledEntity();
  }
  return true;
}

void CPsycheDisplacementInfoRenderer::Update(float seconds)
{
  CPsycheControllerInfoRenderer::Update(seconds);
  m_description.Advance(seconds);
  if (m_attached != nullptr) {
    FollowItem(m_centerButton);
  }
}

void CPsycheDisplacementInfoRenderer::DrawForeground(CInfoBarWindow* bar, CFrameInterface* target,
                                                     const COrvaneInventoryItemDefinition* definition, SIntPair point)
{
  CPsycheControllerInfoRenderer::DrawForeground(bar, target, definition, point);
  // The description takes the place of the center button: it is drawn while that button is missing
  // or hidden, as FollowItem leaves it for an inactive item.
  if (target == nullptr || (m_centerButton != nullptr && m_centerButton->IsVisible())) {
    return;
  }
  // Only the part revealed so far is fetched, wrapped and drawn; the Advance call in Update moves
  // it on.
  m_description.GetVisibleText(m_visible);
  m_wrapped.Draw(InfoRenderer::FontNamed("Orvane Small"), target, m_textPos.x, m_textPos.y, m_visible.GetText(),
                 m_textWidth, kDescriptionGap);
}
