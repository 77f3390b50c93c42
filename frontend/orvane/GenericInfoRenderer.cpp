/*
 * Draws an item's meter, its starting animation and its description, all driven by time. Attach
 * rewinds both animations and loads the translated text, Update advances them, and DrawForeground
 * paints the meter, then the starting animation over it at the same place, then the text.
 * Sequences and fonts are looked up at each use, and whatever is not found is left out. Derived
 * renderers call these methods first and add their own part.
 */
#include "frontend/orvane/GenericInfoRenderer.h"

#include "core/FloatConversion.h"
#include "core/LocalizedTextTable.h"
#include "core/PropertyBuilder.h"
#include "frontend/orvane/InfoRendererSupport.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"

IMPLEMENT_PERSISTENT(CGenericInfoRenderer, 1.0f, COrvaneInventoryInfoRenderer)

void CGenericInfoRenderer::DeclareProperties(CPropertyBuilder<CGenericInfoRenderer>& p)
{
  using C = CGenericInfoRenderer;
  p.AddDescriptor(InfoRenderer::SequenceChoice("Meter Sequence", CFieldAccess::Of(&C::m_meterSequence)));
  p.AddDescriptor(InfoRenderer::SequenceChoice("Starting Sequence", CFieldAccess::Of(&C::m_startingSequence)));
  p.Point("Indicator Position", &C::m_indicatorPosition);
  p.String("Text", &C::m_text, "");
  p.Point("Text Pos", &C::m_textPos);
  p.Point("Text Size", &C::m_textSize);
}

CGenericInfoRenderer::CGenericInfoRenderer()
{
  ResetProperties();
}

void CGenericInfoRenderer::Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition)
{
  COrvaneInventoryInfoRenderer::Attach(bar, definition);
  m_meterPosition = 0.0f;
  m_meterFrame = 0;
  // Rewinding here makes the starting animation play again at each attachment.
  m_startingPosition = 0.0f;
  m_startingFrame = 0;
  m_description.SetTextChars(Translate(m_text.GetText()));
}

void CGenericInfoRenderer::Update(float seconds)
{
  if (const CSequence* meter = SequenceAt(m_meterSequence)) {
    m_meterPosition = AdvanceLoop(m_meterPosition, meter, seconds);
    m_meterFrame = TruncateToInt(m_meterPosition);
  }
  if (const CSequence* starting = SequenceAt(m_startingSequence)) {
    const auto count = static_cast<float>(starting->GetFrameCount());
    // With 10 frames at 20 per second, 0.4 seconds reach position 8, while 0.6 would reach 12 and
    // is held at 10. A result below zero goes back to 0.
    const float next = m_startingPosition + starting->GetFramesPerSecond() * seconds;
    // Held at the frame count once played: no longer drawn.
    m_startingPosition = next >= 0.0f ? (next < count ? next : count) : 0.0f;
    m_startingFrame = TruncateToInt(m_startingPosition);
  }
  COrvaneInventoryInfoRenderer::Update(seconds);
  m_description.Advance(seconds);
}

void CGenericInfoRenderer::DrawForeground(CInfoBarWindow* bar, CFrameInterface* target,
                                          const COrvaneInventoryItemDefinition* definition, SIntPair point)
{
  COrvaneInventoryInfoRenderer::DrawForeground(bar, target, definition, point);
  if (target == nullptr) {
    return;
  }
  const int x = point.x + m_indicatorPosition.x;
  const int y = point.y + m_indicatorPosition.y;
  if (const CSequence* meter = SequenceAt(m_meterSequence)) {
    if (CFrame* frame = FrameAtPosition(meter, m_meterPosition)) {
      target->DrawFrame(frame, x, y, meter->GetBlitter());
    }
  }
  if (const CSequence* starting = SequenceAt(m_startingSequence)) {
    // A finished animation stands at the frame count, one past the last frame, and so fails this
    // test. The test also covers a shorter sequence set after the last Update.
    if (m_startingFrame < static_cast<int>(starting->GetFrameCount())) {
      if (CFrame* frame = starting->GetFrame(static_cast<std::uint32_t>(m_startingFrame))) {
        target->DrawFrame(frame, x, y, starting->GetBlitter());
      }
    }
  }
  DrawDescription(target);
}

void CGenericInfoRenderer::DrawDescription(CFrameInterface* target)
{
  // The defaults are stored in the property field itself, even when the font is missing, so
  // GetTextSize returns them from the first draw on.
  if (m_textSize.x == 0) {
    m_textSize.x = kDefaultTextWidth;
  }
  if (m_textSize.y == 0) {
    m_textSize.y = kDefaultTextHeight;
  }
  CFont* font = InfoRenderer::FontNamed("Orvane Small");
  if (font == nullptr) {
    return;
  }
  // The box is placed by the whole description, so it stays put while the
  // text is typed out.
  const int lines = static_cast<int>(m_wholeText.Wrap(font, m_description.GetText(), m_textSize.x).size());
  const int y = m_textPos.y + (m_textSize.y - lines * font->GetHeight()) / 2;
  m_description.GetVisibleText(m_visible);
  m_shownText.Draw(font, target, m_textPos.x, y, m_visible.GetText(), m_textSize.x, -1);
}
