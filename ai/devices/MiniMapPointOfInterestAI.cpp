/*
 * Replaces a part's minimap point whenever its centre changes and removes the point when the AI is
 * destroyed. Begin and Update remember the game and the layer's index, because the destructor is
 * given no owner to ask for them.
 */
#include "ai/devices/MiniMapPointOfInterestAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CMiniMapPointOfInterestAI, 1.0f, CLayerPartAI)

void CMiniMapPointOfInterestAI::DeclareProperties(CPropertyBuilder<CMiniMapPointOfInterestAI>& p)
{
  p.Unsigned("Layer Index", &CMiniMapPointOfInterestAI::m_layerIndex, kNoLayer);
}

CMiniMapPointOfInterestAI::~CMiniMapPointOfInterestAI()
{
  if (m_context == nullptr || m_layerIndex == kNoLayer) {
    return;
  }
  // The layer is looked up by index rather than kept as a pointer, and nothing is removed if the
  // lookup finds none.
  if (CLayer* layer = m_context->GetLayerAt(static_cast<int>(m_layerIndex))) {
    m_context->RemoveMinimapPoint(m_lastReported, layer);
  }
}

std::uint32_t CMiniMapPointOfInterestAI::IndexOfOwnersLayer(const CGameContext& game, CLayerPart* owner)
{
  const int index = game.GetLayerIndex(owner->GetLayer());
  return index >= 0 ? static_cast<std::uint32_t>(index) : kNoLayer;
}

bool CMiniMapPointOfInterestAI::Begin(CLayerPart* owner)
{
  CLayer* layer = owner->GetLayer();
  if (layer == nullptr) {
    return true;
  }
  layer->GetRecord().AddUpdateMonitor(owner, 0, 0);
  if (CGameContext* game = owner->GetGameContext()) {
    m_context = game;
    m_layerIndex = IndexOfOwnersLayer(*game, owner);
  }
  return true;
}

void CMiniMapPointOfInterestAI::Update(CLayerPart* owner, float)
{
  CGameContext* game = owner->GetGameContext();
  if (game == nullptr) {
    return;
  }
  m_context = game;
  SFloatPair centre{0.0f, 0.0f};
  owner->GetCenter(centre);
  // Begin may have run before the index could be found, so it is tried again here.
  if (m_layerIndex == kNoLayer) {
    m_layerIndex = IndexOfOwnersLayer(*game, owner);
  }
  if (centre.x == m_lastReported.x && centre.y == m_lastReported.y) {
    return;
  }
  // The old point is removed by its position, so m_lastReported must not change before this call.
  game->RemoveMinimapPoint(m_lastReported, owner->GetLayer());
  game->AddMinimapPoint(centre, owner->GetLayer());
  m_lastReported = centre;
}
