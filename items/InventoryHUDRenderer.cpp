/*
 * Base HUD renderer that ignores its arguments and answers 0, as CInventoryItem::RenderHud does
 * without a renderer.
 */
#include "items/InventoryHUDRenderer.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT_ABSTRACT(CInventoryHUDRenderer, 1.0f, CPersistentObject)

void CInventoryHUDRenderer::DeclareProperties(CPropertyBuilder<CInventoryHUDRenderer>&) {}

int CInventoryHUDRenderer::Render(CFrameInterface*, const CInventoryItem*, const SHudRenderValues&)
{
  return 0;
}
