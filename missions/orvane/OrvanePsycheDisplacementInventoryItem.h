#pragma once
// COrvanePsycheDisplacementInventoryItem: the mind-control item. A use aimed
// at an enemy character takes it over: the enemy is driven by a psyche
// control AI (holding an idle order), joins the selectable parts and
// carries a controller item that mirrors this one, while the holder stands
// frozen, refusing orders. The control ends when the energy runs out, when
// either item is switched off, when the enemy becomes immune, when the
// holder loses its player AI, dies or goes, or when the control AI goes; the
// enemy is then released and the holder takes orders again. A refused
// take-over and the end of a control are told to the holder's player (or
// every player) as voice-overs.
//
// It needs the control AI and the live game state's selections, so it
// lives here rather than beside the engine's items.

#include "core/WeakRef.h"
#include "items/orvane/OrvaneChargeInventoryItem.h"

#include <cstdint>

class CEntityCharacter;
class CPsycheControlAI;

class COrvanePsycheDisplacementInventoryItem : public COrvaneChargeInventoryItem
{
  DECLARE_PERSISTENT(COrvanePsycheDisplacementInventoryItem)
public:
  COrvanePsycheDisplacementInventoryItem() = default;
  // A control still running ends first, so that no holder is left refusing
  // orders for good.
  ~COrvanePsycheDisplacementInventoryItem() override;

  // "Died" of the holder, "Delete" of the holder or of the control AI end
  // the control.
  void Notify(CPersistentObject* sender, const char* text) override;
  // The charge, then the end of a control whose enemy became immune or whose
  // holder has no player AI.
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;
  // Never while controlling or on; else as any charged item.
  bool IsReady(CLayerPart* holder) const override;
  // The take-over of the holder's current target after a successful use.
  void StartReuseDelay(CLayerPart* holder) override;
  // The end of the control (the holder gets its orders back and the
  // enemy is released), or just off when nothing is controlled.
  void Deactivate(CLayerPart* holder) override;

  // Whether the holder may take over its current target now.
  bool CanTakeOver(CLayerPart* holder) const;
  // The character the control AI drives; none without a control.
  CEntityCharacter* GetControlledCharacter() const;
  CPsycheControlAI* GetControlAI() const;
  CLayerPart* GetUs() const;
  int GetControllerItem() const { return m_controllerItem; }

private:
  void TakeOver(CLayerPart* holder, CLayerPart* target);
  // Steps of the end of a control that do not touch the holder itself.
  void EndControl(CLayerPart* holder);

  std::int32_t m_controllerItem = 0;
  std::int32_t m_failSound = -1;
  std::int32_t m_breakVorthSound = -1;
  TWeakRef<CEntityCharacter> m_whoWeAreControlling{this};
  TWeakRef<CEntityCharacter> m_us{this};
  TWeakRef<CPsycheControlAI> m_controlAI{this};
};
