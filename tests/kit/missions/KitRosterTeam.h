#pragma once
// The current team of a live game state, made of roster members that the
// team keeps alive while the state points at them.

#include "kit/missions/KitRosterMember.h"

#include "kernel/LayerPart.h"
#include "missions/OrvaneSaveData.h"

#include <initializer_list>
#include <memory>
#include <vector>

class CKitRosterTeam
{
public:
  // The state's current team becomes members with these roster indices.
  void Set(COrvaneSaveData& state, std::initializer_list<int> indices)
  {
    m_members.clear();
    std::vector<CLayerPart*> team;
    for (int index : indices) {
      m_members.push_back(std::make_unique<TRosterMember<CLayerPart>>(index));
      team.push_back(m_members.back().get());
    }
    state.GetTeam().SetCurrentTeam(team);
  }

private:
  std::vector<std::unique_ptr<TRosterMember<CLayerPart>>> m_members;
};
