#pragma once
// CGenericInfoRenderer: the info bar of an item that only shows itself: a
// looping meter, a starting animation played once from the attachment
// (both at P + "Indicator Position"), and the item's description typed out
// in a text box whose place does not move while the text is revealed.

#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "graphics/WrappedText.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"
#include "ui/SlowText.h"

#include <cstdint>

class CGenericInfoRenderer : public COrvaneInventoryInfoRenderer
{
  DECLARE_PERSISTENT(CGenericInfoRenderer)
public:
  // A text box of width or height 0 takes these when first drawn.
  static constexpr int kDefaultTextWidth = 50;
  static constexpr int kDefaultTextHeight = 25;

  CGenericInfoRenderer();

  void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Update(float seconds) override;
  void DrawForeground(CInfoBarWindow* bar, CFrameInterface* target, const COrvaneInventoryItemDefinition* definition,
                      SIntPair point) override;

  void SetMeterSequence(int entry) { m_meterSequence = entry; }
  void SetStartingSequence(int entry) { m_startingSequence = entry; }
  void SetIndicatorPosition(SIntPair position) { m_indicatorPosition = position; }
  void SetText(const char* text) { m_text = text; }
  void SetTextBox(SIntPair position, SIntPair size)
  {
    m_textPos = position;
    m_textSize = size;
  }
  SIntPair GetTextSize() const { return m_textSize; }
  int GetStartingFrame() const { return m_startingFrame; }
  int GetMeterFrame() const { return m_meterFrame; }

private:
  void DrawDescription(CFrameInterface* target);

  std::int32_t m_meterSequence = 0;
  std::int32_t m_startingSequence = 0;
  SIntPair m_indicatorPosition{0, 0};
  CRefString m_text;
  SIntPair m_textPos{0, 0};
  SIntPair m_textSize{0, 0};

  float m_meterPosition = 0.0f;
  int m_meterFrame = 0;
  float m_startingPosition = 0.0f;
  int m_startingFrame = 0;
  CSlowText m_description;
  // The whole description and the part revealed, wrapped once per change.
  CWrappedText m_wholeText;
  CWrappedText m_shownText;
  CRefString m_visible;
};
