#pragma once
// CRaceAttributeModifier: what a race adds to one attribute of its members.

#include "core/PersistentObject.h"

#include <cstdint>

class CRaceAttributeModifier : public CPersistentObject
{
  DECLARE_PERSISTENT(CRaceAttributeModifier)
public:
  // An index into "Character Attributes"; only a label: races answer their
  // modifiers by position.
  int GetAttribute() const { return m_attribute; }
  float GetValue() const { return m_value; }
  void SetAttribute(int attribute) { m_attribute = attribute; }
  void SetValue(float value) { m_value = value; }

private:
  std::int32_t m_attribute = 0;
  float m_value = 0.0f;
};
