#pragma once
// CAIDoneMessage: "AI Done" sent by an action on behalf of a part's AI, naming
// the part whose AI has finished. An order that another member's order aims
// at must not end when that other order ends: a player AI moves its queue on
// only for the reports of its own part's AIs.

#include "kernel/messages/AIMessage.h"

class CLayerPart;

class CAIDoneMessage : public CAIMessage
{
public:
  // From none: a report whose sender is not known, taken as the receiver's own.
  explicit CAIDoneMessage(const CLayerPart* from);

  const CLayerPart* GetFrom() const { return m_from; }
  // Whether the message is a report of another part's AI than the receiver's.
  static bool IsFromAnotherPart(const CAIMessage& message, const CLayerPart* receiver);

private:
  const CLayerPart* m_from;
};
