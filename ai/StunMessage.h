#pragma once
// CStunMessage: handed to a character that something stuns (a stun grenade,
// a stunning weapon setting). A first version with the payload only: the
// AIs that freeze the character come with the AI subsystem.

#include "ai/AIMessage.h"
#include "ai/MessageTypeRegistry.h"

class CLayerPart;

class CStunMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "CStunMessage";

  CStunMessage(CLayerPart* stunner, float duration, bool showEffect, CLayerPart* source)
      : CAIMessage(CMessageTypeRegistry::GetTypeId(kTypeName)), m_stunner(stunner), m_duration(duration),
        m_showEffect(showEffect), m_source(source)
  {
  }

  CLayerPart* GetStunner() const { return m_stunner; }
  float GetDuration() const { return m_duration; }
  bool ShowsEffect() const { return m_showEffect; }
  CLayerPart* GetSource() const { return m_source; }

private:
  CLayerPart* m_stunner;
  float m_duration;
  bool m_showEffect;
  CLayerPart* m_source;
};
