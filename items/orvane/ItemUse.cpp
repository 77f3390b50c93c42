/*
 * Gives two families of game items, which share no game base class, one set of free functions for
 * enhancement, discharge actions and inventory bar refreshes. Queries about an item try both
 * families by dynamic cast and fall back to a neutral answer. Two pieces of state live here: the
 * registered refresh callback, and the list of engine classes switched to abstract, kept so that
 * an engine state reset can undo it.
 */
#include "items/orvane/ItemUse.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/EngineState.h"
#include "core/ScalarProperties.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

#include <vector>

namespace
{
HolderInventoryFocusRefresher g_focusRefresher = nullptr;

// The positioned actions sit above the items; their offsets are reached as
// the properties they are.
void SetOffsetProperty(CAction* action, const char* name, float value)
{
  auto* descriptor = dynamic_cast<CFloatProperty*>(action->GetClassInfo()->FindProperty(name));
  if (descriptor != nullptr) {
    descriptor->FieldAs<float>(PropertyTarget(action)) = value;
  }
}

// The classes the game closed; the engine's energy item, abstract anyway,
// is never among them.
std::vector<CClassInfo*> g_closedClasses;

// Tests that start the game and tests of the engine's items share a program.
const bool kEngineItemClassesReset = AddEngineStateReset([] {
  // The list holds just the classes changed by MarkEngineItemClassesAbstract, so a class that was
  // abstract beforehand stays so after the reset.
  for (CClassInfo* info : g_closedClasses) {
    info->SetAbstract(false);
  }
  g_closedClasses.clear();
});

void SetActionOffsets(CAction* action, const SActionOffsets& offsets)
{
  // The lookup runs once, on the first call, and its result is kept, so the class has to be
  // registered by then. Actions of other classes are left untouched.
  static const CClassInfo* const s_positioned = CClassRegistry::Get().FindClass("CPositionedAction");
  if (s_positioned == nullptr || !action->GetClassInfo()->IsDerivedFrom(s_positioned)) {
    return;
  }
  // Descriptors are found by their names without the group ("Position/").
  SetOffsetProperty(action, "Forward Position", offsets.forward);
  SetOffsetProperty(action, "Lateral Position", offsets.lateral);
  SetOffsetProperty(action, "Height", offsets.height);
}
} // namespace

float Enhanced(float value, bool enhanced)
{
  return enhanced ? value * COrvaneInventoryItem::kEnhanceFactor : value;
}

// With 0.5 seconds left, a step of 0.2 leaves 0.3 and returns false; a following step of 0.4 sets
// 0 and returns true. Later calls return false, so the caller ends an enhancement once.
bool CountDownEnhancement(float& seconds, float step)
{
  if (seconds <= 0.0f) {
    return false;
  }
  seconds -= step;
  if (seconds > 0.0f) {
    return false;
  }
  seconds = 0.0f;
  return true;
}

bool RunDischargeAction(CAction* action, CPersistentObject* item, CLayerPart* holder, CLayerPart* target,
                        const SActionOffsets& offsets)
{
  if (action == nullptr || holder == nullptr) {
    return false;
  }
  // The offsets are stored in the action itself and remain there after the run, so they are set
  // afresh before each run rather than relied on from an earlier use.
  SetActionOffsets(action, offsets);
  return CAction::RunForObject(action, holder->GetLayer(), target, nullptr, holder, item);
}

float GetEnhancedItemRange(const CInventoryItem* item)
{
  // The two classes stand on different engine bases, so one cast cannot cover both. A null item
  // fails both casts and ends at 0.
  if (const auto* game = dynamic_cast<const COrvaneInventoryItem*>(item)) {
    return game->GetItemRange();
  }
  if (const auto* counted = dynamic_cast<const COrvaneCountInventoryItem*>(item)) {
    return counted->GetItemRange();
  }
  return 0.0f;
}

bool IsItemEnhanced(const CInventoryItem* item)
{
  if (const auto* game = dynamic_cast<const COrvaneInventoryItem*>(item)) {
    return game->IsEnhanced();
  }
  if (const auto* counted = dynamic_cast<const COrvaneCountInventoryItem*>(item)) {
    return counted->IsEnhanced();
  }
  return false;
}

void SetHolderInventoryFocusRefresher(HolderInventoryFocusRefresher refresher)
{
  g_focusRefresher = refresher;
}

HolderInventoryFocusRefresher GetHolderInventoryFocusRefresher()
{
  return g_focusRefresher;
}

void RefreshHolderInventoryFocus(CLayerPart* holder)
{
  if (holder != nullptr && g_focusRefresher != nullptr) {
    g_focusRefresher(holder);
  }
}

void MarkEngineItemClassesAbstract()
{
  static const char* const kReplaced[] = {"CCountInventoryItem",      "CHealthItem",          "CMineralInventoryItem",
                                          "CAmmunitionInventoryItem", "CEnergyItem",          "CEnergyStorageItem",
                                          "CBatteryInventoryItem",    "CChargerInventoryItem"};
  for (const char* name : kReplaced) {
    CClassInfo* info = CClassRegistry::Get().FindClass(name);
    // Skipping classes that are already abstract also makes a second call harmless: nothing is
    // listed twice.
    if (info == nullptr || info->IsAbstract()) {
      continue;
    }
    g_closedClasses.push_back(info);
    info->SetAbstract(true);
  }
}
