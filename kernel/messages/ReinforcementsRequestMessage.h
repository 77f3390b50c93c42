#pragma once
// CReinforcementsRequestMessage: a call for help to the parts that share a category with the
// caller.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CReinforcementsRequestMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CReinforcementsRequestMessage";

  CReinforcementsRequestMessage(CLayerPart* requester, std::int32_t value)
      : CAIMessage(TypeId()), m_requester(requester), m_value(value)
  {
  }

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  // The call for help against a part: the caller's value is that part, kept
  // as a pointer since an integer cannot hold it on a 64-bit host.
  CReinforcementsRequestMessage(CLayerPart* requester, CLayerPart* wanted)
      : CAIMessage(TypeId()), m_requester(requester), m_value(0), m_wanted(wanted)
  {
  }

  CLayerPart* GetRequester() const { return m_requester; }
  std::int32_t GetValue() const { return m_value; }
  // The part the requester wants attacked; none when not given.
  CLayerPart* GetWanted() const { return m_wanted; }

private:
  CLayerPart* m_requester;
  std::int32_t m_value;
  CLayerPart* m_wanted = nullptr;
};

// Offers a call for help against the wanted part to the Active parts within
// the range (pixels, through the requester's shape query) that share a
// category with the requester; true when a part handled it. False without a
// requester.
bool SendReinforcementsRequest(CLayerPart* requester, CLayerPart* wanted, float range);
