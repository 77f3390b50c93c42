#pragma once
// COrvaneObjectivesDisplay: the layout of the objectives menu: where its
// objectives list stands and how far apart its lines are (menu id 3,
// "Objectives Menu").

#include "core/ScalarProperties.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

class COrvaneObjectivesDisplay : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneObjectivesDisplay)
public:
  SIntPair& GetObjectiveDisplayPos() { return m_objectiveDisplayPos; }
  SIntPair& GetObjectiveDisplaySize() { return m_objectiveDisplaySize; }
  std::uint32_t GetObjectiveDisplaySpacing() const { return m_objectiveDisplaySpacing; }
  // For windows that read the live value at every draw.
  std::uint32_t& GetObjectiveDisplaySpacing() { return m_objectiveDisplaySpacing; }

private:
  SIntPair m_objectiveDisplayPos{0, 0};
  SIntPair m_objectiveDisplaySize{0, 0};
  std::uint32_t m_objectiveDisplaySpacing = 2;
};
