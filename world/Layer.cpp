/*
 * Ties a layer to its sorting grid and passes part filing and area messages on to it. Until
 * SetGrid supplies a grid, parts are refused and messages go unhandled. Rectangle messages gather
 * the matching parts in a borrowed list before offering; sweeps offer from a callback handed to
 * the grid's query.
 */
#include "world/Layer.h"

#include "core/ObjectPointerList.h"
#include "core/TempList.h"
#include "world/LayerPart.h"
#include "world/SortList2D.h"

void CLayer::SetGrid(CSortList2D* grid)
{
  // A grid that already points at another layer keeps that link; only a link back to this layer is
  // cleared.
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

void CLayer::RemovePart(CLayerPart* part)
{
  if (m_grid && part) {
    m_grid->Remove(part);
  }
}

// Every part is offered the message; there is no early stop.
bool CLayer::SendMessageInRect(CAIMessage& message, const CRect& rect, int kind, std::uint32_t required,
                               std::uint32_t excluded, std::uint32_t anyOf)
{
  if (!m_grid) {
    return false;
  }
  CTempList parts;
  BorrowTempList(parts);
  m_grid->Query(*parts, &rect, kind, required, excluded, anyOf);
  bool handled = false;
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    handled |= parts->GetPartAs<CLayerPart>(i)->HandleMessage(message);
  }
  return handled;
}

namespace
{
// Carries the message in and the combined answer out through the query's untyped context pointer.
struct SMessageOffer {
  CAIMessage* message;
  bool handled;
};

void OfferMessage(CLayerPart* part, void* context, float)
{
  auto* offer = static_cast<SMessageOffer*>(context);
  // The |= still evaluates its right side once handled is true, so later parts get the message
  // too.
  offer->handled |= part->HandleMessage(*offer->message);
}
} // namespace

bool CLayer::SendMessageAlongSweep(CAIMessage& message, const SFloatPair& centre, float radius, float yScale,
                                   std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf)
{
  if (!m_grid) {
    return false;
  }
  SMessageOffer offer{&message, false};
  m_grid->QuerySweptCircle(OfferMessage, &offer, centre, nullptr, radius, yScale, ShapeKindCentre, required, excluded,
                           anyOf, false, nullptr);
  return offer.handled;
}

void CLayer::PlaySoundAtPart(CSoundSample*, CLayerPart*) {}
