#pragma once
// CPlayerControlAI: binds a part to one player's controls. Abstract: the
// layer game looks for it (status drawing, preparing the player characters,
// the spawn point's facing hint) on parts that carry a class derived from it.
// "Player Num" picks the player, whose control mapper the game of the
// controlled part keeps (none without one).

#include "kernel/LayerPartAI.h"

#include <cstdint>

class CControlMapper;

class CPlayerControlAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CPlayerControlAI)
public:
  // --- Virtual operations after the AI's ---
  // Draws the player's orders over the view.
  virtual void DrawStatus(CFrameInterface* frame);
  // A player character is handed over: its owner, then the start.
  virtual void SetControlledPart(CLayerPart* owner);
  virtual void StartControl();

  CLayerPart* GetControlledPart() const { return m_controlled; }
  void SetPlayerNum(std::uint32_t player) { m_playerNum = player; }
  std::uint32_t GetPlayerNum() const { return m_playerNum; }
  // The player's control mapper; none before a part is controlled or
  // without a game.
  CControlMapper* GetControlMapper() const;
  // The point the player aims at (a spawn point sets it to its facing).
  void SetTargetPoint(const SFloatPair& point) { m_targetPoint = point; }
  const SFloatPair& GetTargetPoint() const { return m_targetPoint; }

private:
  std::uint32_t m_playerNum = 0;
  SFloatPair m_targetPoint{0.0f, 0.0f};
  CLayerPart* m_controlled = nullptr;
};
