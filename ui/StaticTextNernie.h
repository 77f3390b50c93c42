#pragma once
// CStaticTextNernie: a decoration that shows a translated text in a font, on
// one line or word-wrapped to a width, justified left, centred or right of
// its position.

#include "core/RefString.h"
#include "ui/Nernie.h"

#include <cstdint>

class CStaticTextNernie : public CNernie
{
  DECLARE_PERSISTENT(CStaticTextNernie)
public:
  CStaticTextNernie();
  void Draw(CFrameInterface* frame) override;

  // "Left" (0), "Center" (1) and "Right" (2).
  static CNamedList* GetJustificationList();

private:
  CRefString m_text;
  std::int32_t m_font = 0;
  std::int32_t m_justification = 0;
  std::uint32_t m_wrapWidth = 0;
};
