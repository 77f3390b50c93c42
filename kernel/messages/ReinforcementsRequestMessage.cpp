#include "kernel/messages/ReinforcementsRequestMessage.h"

#include "kernel/LayerPart.h"

bool SendReinforcementsRequest(CLayerPart* requester, CLayerPart* wanted, float range)
{
  if (requester == nullptr) {
    return false;
  }
  // A requester of no category shares none; the shape query would read an
  // empty category filter as "any part".
  const std::uint32_t categories = requester->GetFlags() & LayerPartCategoryMask;
  if (categories == 0) {
    return false;
  }
  CReinforcementsRequestMessage message(requester, wanted);
  return requester->SendMessageInShape(message, range, LayerPartActive, 0, categories);
}
