/*
 * Draws a still or moving picture at the corner of an item's detail view, then lets a chain of
 * further renderers draw on top of it. Both overlays resolve their image index through the shared
 * GetDetailSequence, draw one frame and finish with RenderNext. They differ in how the frame is
 * picked: one computes it from the time at each draw and keeps no state, the other remembers its
 * frame and the tick of its last change. Questions about the item's text pass straight down the
 * same chain.
 */
#include "items/OverlayInventoryDetailRenderer.h"

#include "core/FloatConversion.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/Timing.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"

// Both classes name CInventoryDetailRenderer as their parent here, because the shared base between
// them is not registered itself.
IMPLEMENT_PERSISTENT(CAnimationOverlayInventoryDetailRenderer, 1.0f, CInventoryDetailRenderer)
IMPLEMENT_PERSISTENT(CRandomOverlayInventoryDetailRenderer, 1.0f, CInventoryDetailRenderer)

namespace
{
// The property needs a getter that returns a list pointer, while the table accessor returns a
// reference; this adapter joins the two.
CNamedList* GetDetailSequenceList()
{
  return &GetInventoryDetailSequenceTable();
}
} // namespace

// A template because each concrete overlay declares through a builder of its own type. It is
// defined here, where both of its uses are.
template <class C> void COverlayInventoryDetailRenderer::DeclareOverlayProperties(CPropertyBuilder<C>& p)
{
  p.AddDescriptor(
      new CIndexEnumProperty("Detail Image", CFieldAccess::Of(&C::m_detailImage), 4, &GetDetailSequenceList, 1, true));
  p.Object("Next Renderer", &C::m_nextRenderer, CInventoryDetailRenderer::GetStaticClassInfo());
}

void CAnimationOverlayInventoryDetailRenderer::DeclareProperties(
    CPropertyBuilder<CAnimationOverlayInventoryDetailRenderer>& p)
{
  p.LegacyName("CAnimationOverlayDetailRenderer");
  DeclareOverlayProperties(p);
}

void CRandomOverlayInventoryDetailRenderer::DeclareProperties(
    CPropertyBuilder<CRandomOverlayInventoryDetailRenderer>& p)
{
  DeclareOverlayProperties(p);
}

CAnimationOverlayInventoryDetailRenderer::CAnimationOverlayInventoryDetailRenderer()
{
  ResetProperties();
}

CRandomOverlayInventoryDetailRenderer::CRandomOverlayInventoryDetailRenderer()
{
  ResetProperties();
}

void COverlayInventoryDetailRenderer::SetNextRenderer(CInventoryDetailRenderer* next)
{
  m_nextRenderer.Reset(next);
}

CSequence* COverlayInventoryDetailRenderer::GetDetailSequence() const
{
  // Entry 0 means no image, and an index past the end is treated the same way: with 5 entries, 1
  // to 4 give a sequence and the rest give null.
  CSequenceTable& table = GetInventoryDetailSequenceTable();
  return m_detailImage > 0 && m_detailImage < table.GetEntryCount() ? table.GetSequence(m_detailImage) : nullptr;
}

void COverlayInventoryDetailRenderer::RenderNext(const CInventoryItem* item, CFrameInterface* target, int x, int y,
                                                 const CInventory* inventory)
{
  if (m_nextRenderer) {
    m_nextRenderer->Render(item, target, x, y, inventory);
  }
}

void CAnimationOverlayInventoryDetailRenderer::Render(const CInventoryItem* item, CFrameInterface* target, int x, int y,
                                                      const CInventory* inventory)
{
  const CSequence* sequence = GetDetailSequence();
  if (target != nullptr && sequence != nullptr && sequence->GetFrameCount() > 0) {
    const std::uint32_t frame = GetAnimationFrameFromTime(sequence->GetFrameCount(), 0, sequence->GetFramesPerSecond());
    if (CFrame* image = sequence->GetFrame(frame)) {
      target->DrawFrame(image, x, y, sequence->GetBlitter());
    }
  }
  // Runs even when no image could be drawn, so a missing sequence does not cut off the renderers
  // behind it.
  RenderNext(item, target, x, y, inventory);
}

// An overlay has no text of its own, so a chain made up of overlays alone ends in null.
CStatsInventoryItem* COverlayInventoryDetailRenderer::GetDetailText(const CInventoryItem* item,
                                                                    const CInventory* inventory)
{
  return m_nextRenderer ? m_nextRenderer->GetDetailText(item, inventory) : nullptr;
}

void CRandomOverlayInventoryDetailRenderer::ChooseFrame(const CSequence& sequence)
{
  const float rate = sequence.GetFramesPerSecond();
  // At a rate of 0 or less (or not a number) the frame never changes.
  if (!(rate > 0.0f)) {
    return;
  }
  // Milliseconds per frame, rounded down: a rate of 15 gives 66, so the frame changes once at
  // least 67 ms have passed.
  const std::uint32_t interval = static_cast<std::uint32_t>(TruncateToInt(1000.0 / rate));
  const std::uint32_t now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps round to 0.
  if (now - m_lastChange > interval) {
    m_lastChange = now;
    m_frame = GetSharedRandom().RandomInt(sequence.GetFrameCount());
  }
}

void CRandomOverlayInventoryDetailRenderer::Render(const CInventoryItem* item, CFrameInterface* target, int x, int y,
                                                   const CInventory* inventory)
{
  const CSequence* sequence = GetDetailSequence();
  if (sequence != nullptr && sequence->GetFrameCount() > 0) {
    ChooseFrame(*sequence);
    // The remembered frame may come from a longer sequence shown before: frame 7 is out of range
    // once the image has 5 frames, and restarts at 0.
    if (m_frame >= sequence->GetFrameCount()) {
      m_frame = 0;
    }
    if (CFrame* image = target != nullptr ? sequence->GetFrame(m_frame) : nullptr) {
      CBlitter* blitter = sequence->GetBlitter();
      target->DrawFrame(image, x, y, blitter != nullptr ? blitter : &DefaultBlitter());
    }
  }
  RenderNext(item, target, x, y, inventory);
}
