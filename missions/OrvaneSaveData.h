#pragma once
// COrvaneSaveData: the live game state, which is also what a saved game
// holds. A first version: the noises that shots and other loud events leave
// behind; the mission clock, team, selection, markers, vision cones and
// the saved form come with the missions subsystem, and the enemies that
// hear the noises with the AI subsystem.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <utility>
#include <vector>

class CLayerPart;

class COrvaneSaveData : public CPersistentObject
{
  DECLARE_PERSISTENT(COrvaneSaveData)
public:
  // A noise heard within its radius of its point for its time.
  struct SNoise {
    SFloatPair point;
    float radius;
    float time;
  };

  // A noise at the source's position that lasts the given seconds; nothing
  // without a source.
  void AddNoise(CLayerPart* source, float radius, float time);
  const std::vector<SNoise>& GetNoises() const { return m_noises; }

  // The "Current Team" list: the members the player commands now. A first
  // version for the triggers that count it: plain links that are neither
  // saved nor followed when a member goes; the team comes with the missions
  // subsystem.
  const std::vector<CLayerPart*>& GetCurrentTeam() const { return m_currentTeam; }
  void SetCurrentTeam(std::vector<CLayerPart*> members) { m_currentTeam = std::move(members); }

private:
  std::vector<SNoise> m_noises;
  std::vector<CLayerPart*> m_currentTeam;
};
