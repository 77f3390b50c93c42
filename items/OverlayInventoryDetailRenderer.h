#pragma once
// The two overlay renderers of the detail view: each draws a frame of its
// "Detail Image" (an entry of the inventory detail sequence table, 0 for
// none) at the view's corner and hands the rest to its "Next Renderer",
// which also answers the line. CAnimationOverlayInventoryDetailRenderer
// plays the sequence by the tick count; CRandomOverlayInventoryDetailRenderer
// shows a frame chosen at random, changed at most once per frame interval of
// the sequence (never, at a rate of 0 or less). Older files name the first
// "CAnimationOverlayDetailRenderer".

#include "core/ObjectProperties.h"
#include "items/InventoryDetailRenderer.h"

#include <cstdint>

class CSequence;
template <class Owner> class CPropertyBuilder;

// What both overlays share; registered as each of them, never alone.
class COverlayInventoryDetailRenderer : public CInventoryDetailRenderer
{
public:
  CStatsInventoryItem* GetDetailText(const CInventoryItem* item, const CInventory* inventory) override;

  void SetDetailImage(int entry) { m_detailImage = entry; }
  // Takes the renderer over.
  void SetNextRenderer(CInventoryDetailRenderer* next);

protected:
  template <class C> static void DeclareOverlayProperties(CPropertyBuilder<C>& p);
  CSequence* GetDetailSequence() const;
  void RenderNext(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory);

  std::int32_t m_detailImage = 0;
  TObjectPtr<CInventoryDetailRenderer> m_nextRenderer;
};

class CAnimationOverlayInventoryDetailRenderer : public COverlayInventoryDetailRenderer
{
  DECLARE_PERSISTENT(CAnimationOverlayInventoryDetailRenderer)
public:
  CAnimationOverlayInventoryDetailRenderer();

  void Render(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory) override;
};

class CRandomOverlayInventoryDetailRenderer : public COverlayInventoryDetailRenderer
{
  DECLARE_PERSISTENT(CRandomOverlayInventoryDetailRenderer)
public:
  CRandomOverlayInventoryDetailRenderer();

  void Render(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory) override;

  std::uint32_t GetCurrentFrame() const { return m_frame; }

private:
  void ChooseFrame(const CSequence& sequence);

  std::uint32_t m_lastChange = 0;
  std::uint32_t m_frame = 0;
};
