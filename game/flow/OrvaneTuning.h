#pragma once
// The game's settings for the layer game's parts (CGameTuning), as one role
// of the game object: its way-point tuning, the category bits of its kinds
// of part, which the preload finds (games built without the start-up set
// them themselves), the footstep noise of its custom rules and the
// difficulty the options hold. COrvane owns it; it is registered with the
// layer game while it lives.

#include "world/GameTuning.h"

#include <cstdint>

class COrvane;

class COrvaneTuning : public CGameTuning
{
public:
  explicit COrvaneTuning(COrvane& game);
  ~COrvaneTuning() override;
  COrvaneTuning(const COrvaneTuning&) = delete;
  COrvaneTuning& operator=(const COrvaneTuning&) = delete;

  // Way points 15 pixels apart, joined within 29.85, rings every 5 pixels
  // from 10 off the outline out to 79.6.
  CGameContext::SWayPointTuning GetWayPointTuning() const override;
  SCategoryMasks GetCategoryMasks() const override { return m_masks; }
  void SetCategoryMasks(const SCategoryMasks& masks) { m_masks = masks; }
  void SetSelectableCategoryMask(std::uint32_t mask) { m_masks.selectable = mask; }
  // The footstep factor of the move state from the game's custom rules
  // (crouch 0.5, walk 1, run 2 for states 2 and 3 by default); 0 for any
  // other state or without a rules object.
  float GetMoveNoiseModifier(int moveState) const override;
  // The "Max Distance" of the surface type; 100 when the index names none.
  float GetSurfaceMaxDistance(int surfaceType) const override;
  // The options' difficulty.
  int GetDifficulty() const override;

private:
  COrvane& m_game;
  SCategoryMasks m_masks;
};
