#pragma once
// CDeadBodyInfo: a dead body a faction AI has already seen, kept for a while
// so that the AI does not keep finding the same body.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

class CLayerPart;

class CDeadBodyInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CDeadBodyInfo)
public:
  static constexpr float kRememberTime = 30.0f;

  CLayerPart* GetBody() const;
  CPersistentObject* GetBodyObject() const { return m_body.GetObject(); }
  void SetBody(CLayerPart* body);
  float GetTimeout() const { return m_timeout; }
  void SetTimeout(float seconds) { m_timeout = seconds; }

private:
  TObjectRef<CLayerPart> m_body;
  float m_timeout = kRememberTime;
};
