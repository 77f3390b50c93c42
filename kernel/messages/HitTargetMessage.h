#pragma once
// CHitTargetMessage: offered to the part that fired a beam when the beam hit
// something, naming the part it hit. The faction AI and the shoot-weapon AI
// answer it.

#include "kernel/messages/AIMessage.h"

#include <cstdint>

class CLayerPart;

class CHitTargetMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CHitTargetMessage";

  explicit CHitTargetMessage(CLayerPart* partHit) : CAIMessage(GetTypeId()), m_partHit(partHit) {}

  CLayerPart* GetPartHit() const { return m_partHit; }

  // The id registered at start-up under the type name.
  static std::uint32_t GetTypeId();

private:
  CLayerPart* m_partHit;
};
