#include "world/Layer.h"

// The grid's side of SetGrid, AddPart and the message offers come with the
// sorting grid.
void CLayer::SetGrid(CSortList2D* grid)
{
  m_grid = grid;
}

void CLayer::AddPart(CLayerPart*) {}

bool CLayer::SendMessageInRect(CAIMessage&, const CRect&, int, std::uint32_t, std::uint32_t, std::uint32_t)
{
  return false;
}

bool CLayer::SendMessageAlongSweep(CAIMessage&, const SFloatPair&, float, float, std::uint32_t, std::uint32_t,
                                   std::uint32_t)
{
  return false;
}

void CLayer::PlaySoundAtPart(CSoundSample*, CLayerPart*) {}
