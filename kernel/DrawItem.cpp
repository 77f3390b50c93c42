/*
 * Writes the state that draw items have in common into a frame signature.
 */
#include "kernel/DrawItem.h"

#include "graphics/FrameSignature.h"

void CDrawItem::WriteCommonSignature(CFrameSignature& signature) const
{
  signature.AppendValue(m_depthKey);
  signature.AppendValue(m_x);
  signature.AppendValue(m_y);
  // Each flag has its own bit: a per-frame shadow without partner gives 1 + 4 = 5.
  const std::uint8_t flags =
      static_cast<std::uint8_t>((m_perFrame ? 1 : 0) | (m_hiddenPart ? 2 : 0) | (m_shadow ? 4 : 0) |
                                (m_partner != nullptr ? 8 : 0) | (m_partnerDirection == DrawItemPartnerNext ? 16 : 0));
  signature.AppendValue(flags);
}
