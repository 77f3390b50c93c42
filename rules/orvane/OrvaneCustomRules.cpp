/*
 * Binds the text names of the rules properties to members and keeps the menu entries and the list
 * of open windows consistent with them. Properties wrapped in MakeLive carry a handler: the two
 * map view values go to the registered setter, the others lay out the newest open window again. A
 * reset first restores the property values and then repairs or appends menu entries until each
 * screen has one, with definition classes taken from the menu class table. Opening and closing a
 * window updates both the entry found by menu id and the window list, whose last element is the
 * newest.
 */
#include "rules/orvane/OrvaneCustomRules.h"

#include "core/ClassInfo.h"
#include "core/PropertyBuilder.h"
#include "graphics/Font.h"
#include "rules/Rules.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/LiveLayoutValue.h"
#include "rules/orvane/MenuClassTable.h"
#include "sound/SoundBank.h"
#include "ui/JWindow.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(COrvaneCustomRules, 2.0f, CCustomRules)

namespace
{
CNamedList* CustomRulesFonts()
{
  return &GetFontTable();
}

// The live values of the custom rules refresh their own newest window, not
// the game's: rules the game does not use never have one open.
void RefreshOwnersNewestWindow(CPersistentObject* owner)
{
  // The cast is unchecked, so this handler may be attached only to properties that
  // COrvaneCustomRules declares.
  static_cast<COrvaneCustomRules*>(owner)->RefreshNewestInterfaceWindow();
}

// One setter for the whole program, shared by every rules object; while it is null, a changed map
// view value is stored and nothing else happens.
MapViewportSetter g_mapViewportSetter = nullptr;

// "Screen Pos" and "Screen Size" move the map view and refresh no window.
void ApplyMapViewport(CPersistentObject* owner)
{
  if (g_mapViewportSetter != nullptr) {
    // Position and size go out together whichever of the two changed, so the receiver gets a
    // complete rectangle each time.
    const auto* rules = static_cast<const COrvaneCustomRules*>(owner);
    g_mapViewportSetter(rules->GetScreenPos(), rules->GetScreenSize());
  }
}

// The lookup runs once and its result is kept for later calls. It uses "Menu", the part after the
// slash in the declared "Menu/Menu", and the result is dereferenced without a check, so renaming
// that property means changing this string too.
CArrayProperty& MenuArrayDescriptor()
{
  static auto* descriptor =
      static_cast<CArrayProperty*>(COrvaneCustomRules::GetStaticClassInfo()->FindProperty("Menu"));
  return *descriptor;
}

// A new default definition of the row's class; null when the class is
// missing or is no menu definition.
CPersistentObject* CreateMenuDefinition(int row)
{
  const CClassInfo* rowClass = GetMenuDefinitionClass(row);
  const CClassInfo* definitionBase = GetMenuDefinitionBaseClass();
  // An abstract class cannot be instantiated, so it is turned away before Create is called.
  if (rowClass == nullptr || rowClass->IsAbstract()) {
    return nullptr;
  }
  CPersistentObject* definition = rowClass->Create();
  // The kind can be tested only on a created object, so a rejected one has to be deleted here.
  // Deleting null does nothing, which lets the failed creation share this branch. With no base
  // class registered, every row yields null.
  if (definition == nullptr || definitionBase == nullptr || !definition->IsKindOf(definitionBase)) {
    delete definition;
    return nullptr;
  }
  definition->ResetProperties();
  return definition;
}
} // namespace

// The defaults given here match the member initialisers for the numbers and points, so a default
// that changes must change in both places. The cancel button's text and font are different:
// "CancelOrders" and "Small Blue" appear only here and arrive through ResetProperties.
void COrvaneCustomRules::DeclareProperties(CPropertyBuilder<COrvaneCustomRules>& p)
{
  using Self = COrvaneCustomRules;
  // Both map view properties share one handler, which reads the two members back from the owner.
  MakeLive(p.Point("Screen Pos", &Self::m_screenPos), &ApplyMapViewport);
  MakeLive(p.Point("Screen Size", &Self::m_screenSize, {640, 480}), &ApplyMapViewport);
  MakeLive(p.Point("Pause Pos", &Self::m_pausePos), &RefreshOwnersNewestWindow);
  MakeLive(p.Point("TimeWindow Pos", &Self::m_timeWindowPos), &RefreshOwnersNewestWindow);
  MakeLive(p.Point("TimeOffset Pos", &Self::m_timeOffsetPos), &RefreshOwnersNewestWindow);
  p.Float("Crouch Noise Modifier", &Self::m_crouchNoiseModifier, 0.5f);
  p.Float("Walk Noise Modifier", &Self::m_walkNoiseModifier, 1.0f);
  p.Float("Run Noise Modifier", &Self::m_runNoiseModifier, 2.0f);
  CClassInfo* entryClass = CAnimatedMenuInfo::GetStaticClassInfo();
  p.Array("Menu/Menu", &Self::m_menus, ObjectElement("Menu", entryClass, entryClass));

  // From here on a property without MakeLive only stores its new value; an open window is not laid
  // out again on its account.
  p.Point("Chat/Chat Input Pos", &Self::m_chatInputPos);
  p.Point("Chat/Chat Field Input Offset", &Self::m_chatFieldInputOffset);
  p.Point("Chat/Chat Output Pos", &Self::m_chatOutputPos);

  p.Point("Info Bar/Info Pos", &Self::m_infoPos);
  p.Point("Info Bar/Info Renderer Pos", &Self::m_infoRendererPos);
  p.Enum("Info Bar/Info Window Font", &Self::m_infoWindowFont, &CustomRulesFonts);
  p.Int("Info Bar/Info Bar Visible", &Self::m_infoBarVisible);
  p.Float("Info Bar/Info Bar Popup Time", &Self::m_infoBarPopupTime, 0.25f).Unit("Seconds");
  p.Point("Info Bar/Info Open Pos", &Self::m_infoOpenPos);
  p.Point("Info Bar/Info MiniMap Button Pos", &Self::m_infoMiniMapButtonPos);
  p.Point("Info Bar/Info Objective Button Pos", &Self::m_infoObjectiveButtonPos);
  p.Point("Info Bar/Info Character Button Pos", &Self::m_infoCharacterButtonPos);
  p.Point("Info Bar/Info Info Button Pos", &Self::m_infoInfoButtonPos);
  p.Point("Info Bar/Info Info Window Pos", &Self::m_infoInfoWindowPos);
  p.Point("Info Bar/Info Info Text Pos", &Self::m_infoInfoTextPos);
  p.Point("Info Bar/Info Info Text Size", &Self::m_infoInfoTextSize, {50, 50});
  p.Point("Info Bar/Info MiniMap Pos", &Self::m_infoMiniMapPos);
  p.Point("Info Bar/Info MiniMap Map Center Pos", &Self::m_infoMiniMapMapCenterPos);
  p.Point("Info Bar/Info Objective Pos", &Self::m_infoObjectivePos);
  p.Point("Info Bar/Info Objective Display Pos", &Self::m_infoObjectiveDisplayPos);
  p.Point("Info Bar/Info Character Pos", &Self::m_infoCharacterPos);
  p.Point("Info Bar/Omnivex Pos", &Self::m_omnivexPos);
  p.Point("Info Bar/Omnivex Size", &Self::m_omnivexSize);

  p.Point("Team Bar/Team Pos", &Self::m_teamPos);
  p.Point("Team Bar/Team Icon Pos", &Self::m_teamIconPos);
  p.Point("Team Bar/Team Icon Offset", &Self::m_teamIconOffset);
  p.Point("Team Bar/Team Hover Pos", &Self::m_teamHoverPos);
  p.Point("Team Bar/Team Buff Pos", &Self::m_teamBuffPos);
  p.Int("Team Bar/Team Icon Spacing", &Self::m_teamIconSpacing);
  p.Point("Team Bar/Team Field Offset", &Self::m_teamFieldOffset);
  p.Point("Team Bar/Team Health Offset", &Self::m_teamHealthOffset);
  p.Point("Team Bar/Team Class Offset", &Self::m_teamClassOffset);

  p.Point("Buttons/Button Box Pos", &Self::m_buttonBoxPos);
  p.Point("Buttons/Move State Button", &Self::m_moveStateButton);
  p.Point("Buttons/Vision State Button", &Self::m_visionStateButton);
  p.Point("Buttons/Sound State Button", &Self::m_soundStateButton);
  p.Point("Buttons/Select All Button", &Self::m_selectAllButton);
  p.Point("Buttons/Objectives Button", &Self::m_objectivesButton);
  p.Point("Buttons/Options Button", &Self::m_optionsButton);
  // Of the cancel button's properties just the position and the text are live; the text position,
  // the font and the sounds refresh nothing.
  MakeLive(p.Point("Buttons/CancelOrdersButton Pos", &Self::m_cancelOrdersButtonPos), &RefreshOwnersNewestWindow);
  p.Point("Buttons/CancelOrdersButton Text Pos", &Self::m_cancelOrdersButtonTextPos);
  MakeLive(p.String("Buttons/CancelOrdersButton Text", &Self::m_cancelOrdersButtonText, "CancelOrders"),
           &RefreshOwnersNewestWindow);
  p.Enum("Buttons/CancelOrdersButton Font", &Self::m_cancelOrdersButtonFont, &CustomRulesFonts, "Small Blue");
  p.Enum("Buttons/CancelOrdersButton Press Sound", &Self::m_cancelOrdersButtonPressSound, &GetSoundList);
  p.Enum("Buttons/CancelOrdersButton Hover Sound", &Self::m_cancelOrdersButtonHoverSound, &GetSoundList);

  p.Point("Inventory/Inventory Pos", &Self::m_inventoryPos);
  p.Point("Inventory/Inventory Icon Size", &Self::m_inventoryIconSize);
  p.Point("Inventory/Inventory Bar Offset", &Self::m_inventoryBarOffset);
  p.Point("Inventory/Inventory Title Pos", &Self::m_inventoryTitlePos);
  p.Point("Inventory/Inventory Previous Button Pos", &Self::m_inventoryPreviousButtonPos);
  p.Point("Inventory/Inventory Next Button Pos", &Self::m_inventoryNextButtonPos);
  p.Int("Inventory/Inventory Icon Spacing", &Self::m_inventoryIconSpacing);
  p.Point("Inventory/Select Pulvar Button", &Self::m_selectPulvarButton);

  p.Point("Dialog/Dialog Pos", &Self::m_dialogPos);
  p.Point("Dialog/Dialog Text Pos", &Self::m_dialogTextPos);
  p.Unsigned("Dialog/Dialog Text Width", &Self::m_dialogTextWidth, 50);
  p.Point("Dialog/Dialog Icon Pos", &Self::m_dialogIconPos);
  p.Enum("Dialog/Dialog Font", &Self::m_dialogFont, &CustomRulesFonts);
}

COrvaneCustomRules::~COrvaneCustomRules() = default;

void COrvaneCustomRules::ResetProperties()
{
  // The base reset must come first: "Menu" is a declared property as well, so entries built before
  // it would be subject to that reset.
  CCustomRules::ResetProperties();
  EnsureMenuDefinitions();
}

// Rows already present are repaired and the rest appended. With 5 entries, rows 0 to 4 are
// repaired and 5 to 12 appended; with 15, rows 0 to 12 are repaired, nothing is appended, and
// entries 13 and 14 stay as they are. Running it again on a complete list replaces no definition
// whose class already matches.
void COrvaneCustomRules::EnsureMenuDefinitions()
{
  const int checked = std::min(GetMenuCount(), kMenuIdCount);
  for (int row = 0; row < checked; ++row) {
    RepairMenuEntry(row);
  }
  // The count is read once, at the start; each pass appends one entry, so row stays equal to the
  // index the new entry gets.
  for (int row = GetMenuCount(); row < kMenuIdCount; ++row) {
    AppendMenuEntry(row);
  }
}

// Handles two separate kinds of damage: a slot without an entry, and an entry whose definition is
// missing or of the wrong class. A fresh entry has just been reset, so it goes through the
// definition check as well.
void COrvaneCustomRules::RepairMenuEntry(int row)
{
  TObjectPtr<CAnimatedMenuInfo>& slot = m_menus[static_cast<std::uint32_t>(row)];
  CAnimatedMenuInfo* entry = slot.Get();
  if (entry == nullptr) {
    // An element that holds no entry (or something else) becomes a fresh
    // entry for its row, so every screen finds one.
    slot.Reset();
    auto* fresh = new CAnimatedMenuInfo();
    fresh->ResetProperties();
    // Only a fresh entry is given its row as id. An existing entry keeps the id it has, even one
    // that differs from its row.
    fresh->SetMenuId(row);
    slot.Reset(fresh);
    entry = fresh;
  }
  const CPersistentObject* definition = entry->GetDefinition();
  const CClassInfo* rowClass = GetMenuDefinitionClass(row);
  // The class must match exactly; a definition of a derived class is replaced too. When the row's
  // class is not registered the test fails, and the entry ends up without a definition.
  if (definition != nullptr && rowClass != nullptr && definition->GetClassInfo() == rowClass) {
    return;
  }
  // The old definition is let go before its replacement is created.
  entry->SetDefinition(nullptr);
  entry->SetDefinition(CreateMenuDefinition(row));
}

// The entry is completed before it goes into the array. A row whose class cannot be created still
// gets an entry, with a null definition, so later rows keep their index.
void COrvaneCustomRules::AppendMenuEntry(int row)
{
  auto* entry = new CAnimatedMenuInfo();
  entry->ResetProperties();
  entry->SetDefinition(CreateMenuDefinition(row));
  entry->SetMenuId(row);
  entry->SetOpen(false);
  // AppendElement grows the array through the property descriptor and returns the new element's
  // untyped address, hence the cast to the array's pointer type.
  auto* slot = static_cast<TObjectPtr<CAnimatedMenuInfo>*>(MenuArrayDescriptor().AppendElement(PropertyTarget(this)));
  slot->Reset(entry);
}

CAnimatedMenuInfo* COrvaneCustomRules::GetMenu(int index) const
{
  if (index < 0 || index >= GetMenuCount()) {
    return nullptr;
  }
  return m_menus[static_cast<std::uint32_t>(index)].Get();
}

// Searches by stored id and not by position, since an entry may carry an id other than its index.
// When two entries share an id, the earlier one wins.
CAnimatedMenuInfo* COrvaneCustomRules::FindMenuEntry(int menuId) const
{
  for (int i = 0; i < GetMenuCount(); ++i) {
    CAnimatedMenuInfo* entry = GetMenu(i);
    if (entry != nullptr && entry->GetMenuId() == menuId) {
      return entry;
    }
  }
  return nullptr;
}

// The window is appended even when no entry has the id, as with kNoMenuId. Duplicates are not
// filtered: a window added twice must be removed twice.
void COrvaneCustomRules::AddInterfaceWindow(CJWindow* window, int menuId)
{
  if (CAnimatedMenuInfo* entry = FindMenuEntry(menuId)) {
    entry->SetOpen(true);
  }
  m_openWindows.push_back(window);
}

// The open mark is cleared even if the window is not in the list. Erasing keeps the order of the
// rest: with A, B, C open, removing C makes B the newest, while removing A leaves C the newest.
void COrvaneCustomRules::RemoveInterfaceWindow(CJWindow* window, int menuId)
{
  if (CAnimatedMenuInfo* entry = FindMenuEntry(menuId)) {
    entry->SetOpen(false);
  }
  const auto found = std::find(m_openWindows.begin(), m_openWindows.end(), window);
  if (found != m_openWindows.end()) {
    m_openWindows.erase(found);
  }
}

CJWindow* COrvaneCustomRules::GetNewestInterfaceWindow() const
{
  return m_openWindows.empty() ? nullptr : m_openWindows.back();
}

// The list holds plain pointers and the newest is dereferenced here, so a window must be removed
// before it is destroyed.
void COrvaneCustomRules::RefreshNewestInterfaceWindow() const
{
  if (CJWindow* newest = GetNewestInterfaceWindow()) {
    newest->RefreshLayout();
  }
}

// With the default values, states 0 to 3 give 0.5, 1, 2 and 2; an unknown state such as 4 or -1
// gives 0 and does not fall back to walking.
float COrvaneCustomRules::GetMoveNoiseModifier(int moveState) const
{
  switch (moveState) {
  case 0:
    return m_crouchNoiseModifier;
  case 1:
    return m_walkNoiseModifier;
  case 2:
  case 3:
    return m_runNoiseModifier;
  default:
    return 0.0f;
  }
}

COrvaneCustomRules* GetOrvaneCustomRules(const CRules* rules)
{
  if (rules == nullptr) {
    return nullptr;
  }
  // The static cast checks nothing itself; it relies on GetCustomRules being asked for exactly
  // this class.
  return static_cast<COrvaneCustomRules*>(rules->GetCustomRules(COrvaneCustomRules::GetStaticClassInfo()));
}

// Replaces any earlier setter, and null switches forwarding off. The current rectangle is not sent
// on registration; the setter is first called at the next change.
void SetMapViewportSetter(MapViewportSetter setter)
{
  g_mapViewportSetter = setter;
}

MapViewportSetter GetMapViewportSetter()
{
  return g_mapViewportSetter;
}
