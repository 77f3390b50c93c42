#pragma once
// CMissionDescription: one mission, read from its ".MDS" object file in
// "Levels". A first version with the network lobby's script and line; the
// mission's maps, objectives, briefing and team settings come with the
// missions subsystem.

#include "core/PersistentObject.h"

#include <cstdint>

class CMissionDescription : public CPersistentObject
{
  DECLARE_PERSISTENT(CMissionDescription)
public:
  int GetNetLobbyScript() const { return m_netLobbyScript; }
  int GetNetLobbyText() const { return m_netLobbyText; }

private:
  // Index into the "Dialog Scripts" table.
  std::int32_t m_netLobbyScript = 0;
  // Index of a line of that script.
  std::int32_t m_netLobbyText = 0;
};
