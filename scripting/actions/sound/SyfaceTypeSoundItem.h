#pragma once
// SyfaceTypeSoundItem (object files name the class so): one surface type and
// the sound a surface-type sound action plays on it.

#include "core/PersistentObject.h"

#include <cstdint>

class SyfaceTypeSoundItem : public CPersistentObject
{
  DECLARE_PERSISTENT(SyfaceTypeSoundItem)
public:
  std::int32_t GetSurfaceType() const { return m_surfaceType; }
  std::int32_t GetSound() const { return m_sound; }
  void Set(std::int32_t surfaceType, std::int32_t sound)
  {
    m_surfaceType = surfaceType;
    m_sound = sound;
  }

private:
  std::int32_t m_surfaceType = 0;
  std::int32_t m_sound = 0;
};
