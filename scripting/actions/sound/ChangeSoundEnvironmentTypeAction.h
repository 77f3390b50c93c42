#pragma once
// CChangeSoundEnvironmentTypeAction: sets the listener's room environment of
// the sound device (without the room effects the number is only kept).

#include "kernel/Action.h"

#include <cstdint>

class CNamedList;

class CChangeSoundEnvironmentTypeAction : public CAction
{
  DECLARE_PERSISTENT(CChangeSoundEnvironmentTypeAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  std::int32_t GetEnvironmentType() const { return m_environmentType; }
  // The 26 room environments by name, valued 0 to 25.
  static CNamedList* GetEnvironmentList();

private:
  std::int32_t m_environmentType = 0;
};
