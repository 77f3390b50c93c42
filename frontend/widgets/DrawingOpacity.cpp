/*
 * Scope guards carry one shared opacity down through nested drawing: CDrawingOpacity scales it,
 * and CBlitterOpacity applies it to a given blitter.
 */
#include "frontend/widgets/DrawingOpacity.h"

#include "core/EngineState.h"
#include "graphics/Blitter.h"
#include "ui/WindowResources.h"

#include <algorithm>

namespace
{
float g_drawingOpacity = 1.0f;
const bool kDrawingOpacityResetAdded = AddEngineStateReset([] { g_drawingOpacity = 1.0f; });
} // namespace

float GetDrawingOpacity()
{
  return g_drawingOpacity;
}

CDrawingOpacity::CDrawingOpacity(float factor)
    : m_previous(g_drawingOpacity), m_previousBlitterAlpha(GetWindowResources().GetInterfaceBlitter().GetAlpha())
{
  // Nested factors multiply, so 0.5 inside 0.5 gives 0.25; clamping keeps a factor from
  // brightening.
  g_drawingOpacity *= std::clamp(factor, 0.0f, 1.0f);
  GetWindowResources().GetInterfaceBlitter().SetAlpha(m_previousBlitterAlpha * std::clamp(factor, 0.0f, 1.0f));
}

CDrawingOpacity::~CDrawingOpacity()
{
  // Restoring saved values, not dividing, also undoes a factor of 0, but guards must end in
  // reverse order.
  g_drawingOpacity = m_previous;
  GetWindowResources().GetInterfaceBlitter().SetAlpha(m_previousBlitterAlpha);
}

CBlitterOpacity::CBlitterOpacity(CBlitter* blitter) : m_blitter(blitter)
{
  if (m_blitter != nullptr) {
    m_previous = m_blitter->GetAlpha();
    // An alpha of 0.8 at opacity 0.5 becomes 0.4.
    m_blitter->SetAlpha(m_previous * g_drawingOpacity);
  }
}

CBlitterOpacity::~CBlitterOpacity()
{
  if (m_blitter != nullptr) {
    m_blitter->SetAlpha(m_previous);
  }
}
