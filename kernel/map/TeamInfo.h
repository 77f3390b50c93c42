#pragma once
// CTeamInfo: where a team member starts on a map (the part named by the spawn
// point) and which model it takes.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>

class CTeamInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CTeamInfo)
public:
  const char* GetSpawnPointName() const { return m_spawnPointName.Get(); }
  void SetSpawnPointName(const char* name) { m_spawnPointName.Set(name); }
  std::int32_t GetModelType() const { return m_modelType; }

private:
  COwnedText m_spawnPointName;
  std::int32_t m_modelType = 0;
};
