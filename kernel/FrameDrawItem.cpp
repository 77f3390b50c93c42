#include "kernel/FrameDrawItem.h"

#include "core/PersistentCast.h"
#include "graphics/Blitter.h"
#include "graphics/FrameSignature.h"
#include "graphics/ProxyGeometry.h"
#include "kernel/EntityBase.h"
#include "kernel/map/RenderEffect.h"

using ProxyGeometry::MovedRect;
using ProxyGeometry::MovedValue;

void CFrameDrawItem::Draw(CFrameInterface* target)
{
  CRect source;
  m_clippedFrame.GetBounds(source);
  const CRect dest = MovedRect(source, GetX(), GetY());
  // Only entities carry render effects; any other owner draws plainly.
  CEntityBase* entity = m_effects ? dynamic_cast<CEntityBase*>(GetOwner()) : nullptr;
  if (m_blitter != nullptr) {
    m_blitter->SetAlpha(m_opacity);
  }
  if (entity != nullptr) {
    for (CRenderEffect* effect = entity->FindFirstRenderEffect(nullptr); effect != nullptr;
         effect = entity->FindNextRenderEffect(effect, nullptr)) {
      effect->BeginFrameDraw(*this);
    }
  }
  target->Blit(GetImage(), source, dest, m_blitter);
  if (entity != nullptr) {
    // Reverse order, so that effects that change the frame undo their
    // changes in the opposite order they made them.
    for (CRenderEffect* effect = entity->FindLastRenderEffect(nullptr); effect != nullptr;
         effect = entity->FindPrevRenderEffect(effect, nullptr)) {
      effect->EndFrameDraw(*this);
    }
  }
  // Blitters are shared by every item of their sequence: the next user
  // expects the full level.
  if (m_blitter != nullptr) {
    m_blitter->SetAlpha(1.0f);
  }
}

void CFrameDrawItem::DrawOutline(CFrameInterface* target, const CColor* color)
{
  if (GetImage() != nullptr) {
    target->DrawFrameOutline(GetImage(), GetX(), GetY(), color);
  }
}

void CFrameDrawItem::GetRect(CRect& rect) const
{
  CRect bounds;
  m_clippedFrame.GetBounds(bounds);
  rect = MovedRect(bounds, GetX(), GetY());
}

bool CFrameDrawItem::HitTest(int x, int y)
{
  return m_clippedFrame.IsPixelSet(MovedValue(x, -static_cast<std::int64_t>(GetX())),
                                   MovedValue(y, -static_cast<std::int64_t>(GetY())));
}

bool CFrameDrawItem::WriteSignature(CFrameSignature& signature) const
{
  const CEntityBase* entity = m_effects ? PersistentCast<CEntityBase>(GetOwner()) : nullptr;
  if (entity != nullptr && entity->FindFirstRenderEffect(nullptr) != nullptr) {
    return false;
  }
  WriteCommonSignature(signature);
  signature.AppendValue(GetImage());
  signature.AppendValue(m_clippedFrame.GetClipRect());
  signature.AppendValue(m_blitter);
  signature.AppendValue(m_opacity);
  return true;
}
