#pragma once
// CGameTuning: the settings the layer game's parts ask of the game, as
// against its operations: how the layers build their way-point maps, the
// category bits of the game's own kinds of part, how loud and how far
// footsteps carry, and the difficulty. A game registers its tuning with the
// layer game (CLayerGame::SetTuning), which answers its parts from it; this
// class's own answers are those of a layer game without a game of its own
// (tools and tests), so a game replaces only what it tunes.

#include "kernel/GameContext.h"

#include <cstdint>

// The category bits of the game's own kinds of part (1 << their index in
// the category list); 0 when the game has none.
struct SCategoryMasks {
  // Dead bodies: the minimap leaves them out, patrols notice them.
  std::uint32_t deadBodies = 0;
  // The squad's members: their beams pass through each other.
  std::uint32_t teamMember = 0;
  // "Immune to Psyche Displacement": a stunned character carries it while it
  // lies on the ground.
  std::uint32_t psycheImmune = 0;
  // "Is Selectable As Team Member": the parts whose footsteps the enemies
  // hear.
  std::uint32_t selectable = 0;
};

class CGameTuning
{
public:
  virtual ~CGameTuning() = default;

  // Spacing between way points, connect distance, step between rings, band
  // width of the rings and offset of the first ring: by default all of them
  // follow from the spacing of a layer of no game.
  virtual CGameContext::SWayPointTuning GetWayPointTuning() const;
  virtual SCategoryMasks GetCategoryMasks() const { return {}; }
  // How loud a squad member's footsteps are in a move state (0 crouch, 1
  // walk, 2 and 3 run), as a factor; a game without its own rules makes
  // every state alike.
  virtual float GetMoveNoiseModifier(int /*moveState*/) const { return 1.0f; }
  // How far a footstep on the surface type carries, in pixels (100 on an
  // ordinary surface).
  virtual float GetSurfaceMaxDistance(int /*surfaceType*/) const { return 100.0f; }
  // 1 (easiest) to 3; a game without the setting plays at the normal 2.
  virtual int GetDifficulty() const { return 2; }
};
