#include "world/Layer.h"

#include "world/SortList2D.h"

void CLayer::SetGrid(CSortList2D* grid)
{
  if (m_grid && m_grid != grid && m_grid->GetLayer() == this) {
    m_grid->SetLayer(nullptr);
  }
  m_grid = grid;
  if (m_grid) {
    m_grid->SetLayer(this);
  }
}

bool CLayer::AddPart(CLayerPart* part)
{
  return m_grid && part && m_grid->Add(part);
}

// The message offers come when the layer parts handle messages.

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
