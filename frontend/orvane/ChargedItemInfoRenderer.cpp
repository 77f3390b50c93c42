/*
 * Shows a charge item's state on the info bar and passes clicks on its button to the game. Attach
 * creates the button and resets the animations, Update moves the animations and copies the item's
 * active state into the button, and DrawForeground reads the charge afresh for the indicator and
 * the percentage. The button's state follows the item: a click only sends a request, and the next
 * Update shows whatever the item then says. The bar is remembered from Attach to Detach so that
 * the destructor can take the button off it.
 */
#include "frontend/orvane/ChargedItemInfoRenderer.h"

#include "core/FloatConversion.h"
#include "core/PropertyBuilder.h"
#include "frontend/hud/HudStateButton.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/orvane/InfoRendererSupport.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"

IMPLEMENT_PERSISTENT(CChargedItemInfoRenderer, 1.0f, COrvaneInventoryInfoRenderer)

void CChargedItemInfoRenderer::DeclareProperties(CPropertyBuilder<CChargedItemInfoRenderer>& p)
{
  using C = CChargedItemInfoRenderer;
  using namespace InfoRenderer;
  p.AddDescriptor(SequenceChoice("Foreground Indicator Sequence", CFieldAccess::Of(&C::m_foregroundSequence)));
  p.AddDescriptor(SequenceChoice("Background Indicator Sequence", CFieldAccess::Of(&C::m_backgroundSequence)));
  p.Byte("Clip Foreground As Charge Indicator", &C::m_clipForeground, 1);
  p.Byte("Show Activate Button", &C::m_showActivateButton, 1);
  // Goes through a setter, as does the off frame below, so that a change also reaches a button
  // that already exists.
  p.AddDescriptor(InterfaceFrameChoice("Button On Frame", CFieldAccess::Of(&C::m_buttonOnFrame)))
      .Setter(&C::SetButtonOnFrame);
  p.AddDescriptor(InterfaceFrameChoice("Button Off Frame", CFieldAccess::Of(&C::m_buttonOffFrame)))
      .Setter(&C::SetButtonOffFrame);
  p.Point("Indicator Position", &C::m_indicatorPosition);
  p.Point("Buttons/Button Pos", &C::m_buttonPos);
  p.Point("Buttons/Button Text Pos", &C::m_buttonTextPos);
  p.String("Buttons/Button On Text", &C::m_buttonOnText, "");
  p.String("Buttons/Button Off Text", &C::m_buttonOffText, "");
  p.AddDescriptor(FontChoice("Buttons/Button Font", CFieldAccess::Of(&C::m_buttonFont), "Small Blue"));
  p.Point("Percent Pos", &C::m_percentPos);
}

CChargedItemInfoRenderer::CChargedItemInfoRenderer()
{
  ResetProperties();
}

CChargedItemInfoRenderer::~CChargedItemInfoRenderer()
{
  // Covers a renderer destroyed while still attached; after Detach, m_bar is null here.
  InfoRenderer::RemoveButton(m_bar, m_button);
}

void CChargedItemInfoRenderer::SetButtonOnFrame(int entry)
{
  m_buttonOnFrame = entry;
  BuildButtonImages();
}

void CChargedItemInfoRenderer::SetButtonOffFrame(int entry)
{
  m_buttonOffFrame = entry;
  BuildButtonImages();
}

void CChargedItemInfoRenderer::BuildButtonImages()
{
  if (m_button != nullptr) {
    m_button->ClearImages();
    // The off image must come first: FollowItem checks the button with 0 for off and 1 for on, and
    // the texts in Attach are added in the same order.
    m_button->AddImage(InfoRenderer::InterfaceFrameAt(m_buttonOffFrame));
    m_button->AddImage(InfoRenderer::InterfaceFrameAt(m_buttonOnFrame));
  }
}

void CChargedItemInfoRenderer::FollowItem()
{
  const auto* item = InfoRenderer::InfoItemAs<COrvaneChargeInventoryItem>();
  if (m_button != nullptr && item != nullptr) {
    m_button->SetChecked(item->IsActive() ? 1 : 0);
  }
}

void CChargedItemInfoRenderer::Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  COrvaneInventoryInfoRenderer::Attach(bar, definition);
  m_foregroundPosition = 0.0f;
  m_backgroundPosition = 0.0f;
  m_bar = bar;
  // A button left from an earlier Attach is kept, so attaching twice does not put a second one on
  // the bar.
  if (m_showActivateButton != 0 && m_button == nullptr) {
    m_button = new CHudStateButton(bar, "On Off Button", &m_buttonPos);
    m_button->SetTextLayout(&m_buttonTextPos, m_buttonFont, 1);
    BuildButtonImages();
    m_button->AddState(m_buttonOffText.GetText(), -1);
    m_button->AddState(m_buttonOnText.GetText(), -1);
    if (bar != nullptr) {
      bar->AddRendererButton(m_button);
    }
    // Needs both states in place; it gives the new button the item's present state without waiting
    // for the first Update.
    FollowItem();
  }
  if (bar != nullptr) {
    bar->RefreshLayout();
  }
}

void CChargedItemInfoRenderer::Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition*)
{
  InfoRenderer::RemoveButton(bar, m_button);
  m_bar = nullptr;
}

bool CChargedItemInfoRenderer::OnNotify(CInfoBarWindow*, CJWindow* sender, int code)
{
  // The null test on the sender matters because m_button is null when no button is shown, and a
  // null sender would then compare equal to it.
  if (code != CJWindow::kNotifyClick || sender == nullptr || sender != m_button) {
    return false;
  }
  if (CInfoBarGame* game = GetInfoBarGame()) {
    // Sends the state the button holds at the click. The item itself is not touched here, so until
    // it changes FollowItem sets the button back to the item's old state.
    game->SendChargeItemSwitch(m_button->GetChecked());
  }
  return true;
}

void CChargedItemInfoRenderer::Update(float seconds)
{
  COrvaneInventoryInfoRenderer::Update(seconds);
  // Only the clipped indicator is animated over time; in the other mode the charge alone picks the
  // frame.
  if (m_clipForeground != 0) {
    m_foregroundPosition = AdvanceLoop(m_foregroundPosition, SequenceAt(m_foregroundSequence), seconds);
    m_backgroundPosition = AdvanceLoop(m_backgroundPosition, SequenceAt(m_backgroundSequence), seconds);
  }
  FollowItem();
}

void CChargedItemInfoRenderer::DrawClipped(CFrameInterface* target, int x, int y, float charge)
{
  // The background is drawn whole and first, so it shows through where the clipped foreground has
  // not filled up yet, and it stays visible at zero charge.
  if (const CSequence* background = SequenceAt(m_backgroundSequence)) {
    if (CFrame* frame = FrameAtPosition(background, m_backgroundPosition)) {
      target->DrawFrame(frame, x, y, background->GetBlitter());
    }
  }
  const CSequence* foreground = SequenceAt(m_foregroundSequence);
  CFrame* frame = FrameAtPosition(foreground, m_foregroundPosition);
  if (frame == nullptr || charge <= 0.0f) {
    return;
  }
  // The indicator fills from the bottom.
  CRect shown;
  frame->GetBounds(shown);
  // A frame 40 pixels high at charge 0.25 keeps its lowest 10 rows: top becomes bottom - 10.
  shown.top = shown.bottom - RoundToInt(static_cast<double>(frame->GetHeight()) * charge);
  // A tiny charge can round to no rows at all: 40 pixels at 0.01 give 0.4, rounded to 0, and
  // nothing is drawn.
  if (shown.top < shown.bottom) {
    target->DrawFrameRect(frame, shown, x, y, foreground->GetBlitter());
  }
}

void CChargedItemInfoRenderer::DrawPicked(CFrameInterface* target, int x, int y, float charge)
{
  const CSequence* foreground = SequenceAt(m_foregroundSequence);
  // An empty sequence has no last frame for the charge to be scaled against.
  if (foreground == nullptr || foreground->GetFrameCount() == 0) {
    return;
  }
  // Charge 0 picks the first frame and 1 the last; with 11 frames, 0.5 picks frame 5. Scaling by
  // the count itself would run one past the end at full charge.
  const int frame = RoundToInt(static_cast<double>(foreground->GetFrameCount() - 1) * charge);
  if (CFrame* image = foreground->GetFrame(static_cast<std::uint32_t>(frame))) {
    target->DrawFrame(image, x, y, foreground->GetBlitter());
  }
}

void CChargedItemInfoRenderer::DrawForeground(CInfoBarWindow*, CFrameInterface* target,
                                              const COrvaneInventoryItemDefinition*, SIntPair point)
{
  if (target == nullptr) {
    return;
  }
  const float charge = InfoRenderer::InfoItemChargeFraction();
  const int x = point.x + m_indicatorPosition.x;
  const int y = point.y + m_indicatorPosition.y;
  if (m_clipForeground != 0) {
    DrawClipped(target, x, y, charge);
  } else {
    DrawPicked(target, x, y, charge);
  }
  if (CFont* font = InfoRenderer::FontNamed("Orvane Small")) {
    CRefString percent;
    // Truncated rather than rounded, so 100% appears only at full charge: 0.999 shows as 99%. A
    // single digit gets a leading zero, as in 05%.
    percent.Format("%02d%%", TruncateToInt(charge * 100.0));
    // Placed by "Percent Pos" alone; unlike the indicator, it is not shifted by the given point.
    font->DrawString(target, m_percentPos.x, m_percentPos.y, percent.GetText(), 0);
  }
}
