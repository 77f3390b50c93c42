/*
 * Fixes the point at construction; the message does not follow the part afterwards.
 */
#include "kernel/messages/InvestigateMessage.h"

#include "kernel/LayerPart.h"

CInvestigateMessage::CInvestigateMessage(const CLayerPart* part) : CAIMessage(TypeId()), m_point{0.0f, 0.0f}
{
  if (part != nullptr) {
    part->GetRoot()->GetCenter(m_point);
  }
}
