#pragma once
// CTeamMemberAttribute: one attribute value of a roster character: which
// entry of the "Character Attributes" list, and its value from 0 to 100.

#include "core/ObjectHolder.h"

#include <cstdint>

class CTeamMemberAttribute : public CNamedValue
{
  DECLARE_PERSISTENT(CTeamMemberAttribute)
public:
  // The attribute's name in the "Character Attributes" list.
  const char* GetName() const override;
  float GetValue() const override { return m_value; }
  float GetMaximum() const override { return 100.0f; }
  // The index of the attribute in the list.
  int GetKind() const override { return m_name; }

  void SetKind(int kind) { m_name = kind; }
  void SetValue(float value) { m_value = value; }

private:
  std::int32_t m_name = 0;
  float m_value = 50.0f;
};
