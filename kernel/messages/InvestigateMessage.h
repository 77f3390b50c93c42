#pragma once
// CInvestigateMessage: asks an enemy to investigate a point.

#include "core/ScalarProperties.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CInvestigateMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CInvestigateMessage";

  explicit CInvestigateMessage(const SFloatPair& point) : CAIMessage(TypeId()), m_point(point) {}
  // The point is the centre of the part's root; (0, 0) without a part.
  explicit CInvestigateMessage(const CLayerPart* part);

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  const SFloatPair& GetPoint() const { return m_point; }

private:
  SFloatPair m_point;
};
