/*
 * Builds the report and tests its sender; a message of another class, or one without a sender,
 * never counts as another part's.
 */
#include "kernel/messages/AIDoneMessage.h"

#include "kernel/LayerPart.h"

CAIDoneMessage::CAIDoneMessage(const CLayerPart* from) : CAIMessage(CLayerPart::GetAIDoneType()), m_from(from) {}

bool CAIDoneMessage::IsFromAnotherPart(const CAIMessage& message, const CLayerPart* receiver)
{
  const auto* done = dynamic_cast<const CAIDoneMessage*>(&message);
  return done != nullptr && done->m_from != nullptr && done->m_from != receiver;
}
