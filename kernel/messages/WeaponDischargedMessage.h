#pragma once
// CWeaponDischargedMessage: a weapon was fired: the shooting part and its current target, offered to
// the parts around so that enemies notice.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CLayerPart;

class CWeaponDischargedMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CWeaponDischargedMessage";

  CWeaponDischargedMessage(CLayerPart* shooter, CLayerPart* target)
      : CAIMessage(TypeId()), m_shooter(shooter), m_target(target)
  {
  }

  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  CLayerPart* GetShooter() const { return m_shooter; }
  CLayerPart* GetTarget() const { return m_target; }

private:
  CLayerPart* m_shooter;
  CLayerPart* m_target;
};
