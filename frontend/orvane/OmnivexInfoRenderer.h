#pragma once
// COmnivexInfoRenderer: the scanner's info bar: the live state's scanner
// text typed out in the custom rules' scanner text box, centred on P. The
// text empties when the scanner is attached and when it is put away.

#include "graphics/WrappedText.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"
#include "ui/SlowText.h"

class COmnivexInfoRenderer : public COrvaneInventoryInfoRenderer
{
  DECLARE_PERSISTENT(COmnivexInfoRenderer)
public:
  COmnivexInfoRenderer();

  void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void OnScannerTextChanged(CInfoBarWindow* bar) override;
  void Update(float seconds) override;
  void DrawForeground(CInfoBarWindow* bar, CFrameInterface* target, const COrvaneInventoryItemDefinition* definition,
                      SIntPair point) override;

  const CSlowText& GetTextManager() const { return m_textManager; }

private:
  CSlowText m_textManager;
  CWrappedText m_wrapped;
  CRefString m_visible;
};
