#pragma once
// CMoveInfo: one member walking to an ordered point, with the handle of its
// ground marker in the live state's temporary entity pool (-1 for none) and
// a time-out (-1: the marker stays until the member arrives or the entry
// goes).

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CMoveInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CMoveInfo)
public:
  CPersistentObject* GetWhoIsMoving() const { return m_whoIsMoving.GetObject(); }
  void SetWhoIsMoving(CPersistentObject* member) { m_whoIsMoving.Set(member); }
  int GetHandle() const { return m_handle; }
  void SetHandle(int handle) { m_handle = handle; }
  float GetTimeout() const { return m_timeout; }
  void SetTimeout(float seconds) { m_timeout = seconds; }

private:
  CObjectRefBase m_whoIsMoving;
  std::int32_t m_handle = -1;
  float m_timeout = -1.0f;
};
