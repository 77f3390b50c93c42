/*
 * Declares and holds the settings shared by items of one kind, and answers what the items ask of
 * them. An item finds its definition through GetOrvaneItemDefinition, reads its range, energy
 * rates and discharge action there, and reports a use through NotifyItemUsed, which passes it to
 * the info renderer. Dialog texts are kept as a script and a line within that script, so setting
 * the script clears the line. The inherited "Drop Button" is put back to 0 after construction,
 * loading and reset.
 */
#include "items/orvane/OrvaneInventoryItemDefinition.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"
#include "kernel/Action.h"
#include "kernel/GameContext.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_PERSISTENT(COrvaneInventoryItemDefinition, 1.0f, CInventoryItemDefinition)

namespace
{
using C = COrvaneInventoryItemDefinition;

// The inherited properties the game does not use, by their names without
// group; their values are still read and written.
constexpr const char* kHiddenBaseProperties[] = {"Ammunition",
                                                 "Strike Damage",
                                                 "Strike Damage Type",
                                                 "Place Button",
                                                 "Drop Button",
                                                 "Disable Button",
                                                 "Use Button",
                                                 "Deep Storage Button",
                                                 "Can Only Have One",
                                                 "Ingredient 1 Quantity",
                                                 "Ingredient 1 Type",
                                                 "Ingredient 2 Quantity",
                                                 "Ingredient 2 Type",
                                                 "Ingredient 3 Quantity",
                                                 "Ingredient 3 Type",
                                                 "Required Item",
                                                 "Must be discovered fist",
                                                 "Display In Inventory",
                                                 "HUD Renderer",
                                                 "Detail Renderer",
                                                 "Energy",
                                                 "Rounds Needed",
                                                 "New Shot Action",
                                                 "Num Projectile",
                                                 "Switch Inventory Sound",
                                                 "Detail Image",
                                                 "HUD Image"};

CNamedList* InventoryIconList()
{
  return &GetInventoryIconTable();
}

// A model the item may show; a name the table lacks gives entry 0.
CIndexEnumProperty* ModelChoice(const char* name, std::int32_t C::*field)
{
  return new CIndexEnumProperty(name, CFieldAccess::Of(field), 4, &GetModelTableList, 1, false);
}

// An entry of a table whose entry 0 stands for none: an empty name is entry
// 0, a name the table lacks ends the program, and a default the table lacks
// (a program without that content) gives entry 0.
CIndexEnumProperty* EntryChoice(const char* name, std::int32_t C::*field, CIndexEnumProperty::ListGetter table,
                                const char* defaultName = nullptr)
{
  auto* property = new CIndexEnumProperty(name, CFieldAccess::Of(field), 4, table, 1, true, defaultName);
  // Lets a program whose content lacks the default name still declare the property; the field then
  // gets entry 0.
  property->SetDefaultMayBeMissing(true);
  return property;
}

// The same over a table a higher folder registers under its title.
CIndexEnumProperty* TitledChoice(const char* name, std::int32_t C::*field, const char* title,
                                 const char* defaultName = nullptr)
{
  // No list getter is passed here, because the table is found by its title. The title therefore
  // has to be set before the property is used.
  CIndexEnumProperty* property = EntryChoice(name, field, nullptr, defaultName);
  property->SetListTitle(title);
  return property;
}
} // namespace

void COrvaneInventoryItemDefinition::DeclareProperties(CPropertyBuilder<COrvaneInventoryItemDefinition>& p)
{
  // The setter also zeroes m_briefingLine, so the script has to be assigned before the line; a
  // script set afterwards discards the line already chosen.
  p.AddDescriptor(TitledChoice("Description/Briefing Script", &C::m_briefingScript, "Dialog Scripts", "Dialog Script"))
      .Setter(&C::SetBriefingScript);
  // The line property is given both fields, since a line number means something only together with
  // the script it belongs to.
  p.AddDescriptor(new CDialogLineProperty("Description/Briefing Text", CFieldAccess::Of(&C::m_briefingLine),
                                          CFieldAccess::Of(&C::m_briefingScript)));
  p.AddDescriptor(TitledChoice("Use Sound", &C::m_useSound, "Sounds", "!None.wav"));
  // The default of -1 is a negative range, which items treat as no limit; 0 would be a real range
  // of nothing.
  p.Float("Item Range", &C::m_itemRange, -1.0f).Unit("Pixels");
  p.Byte("Process/Can Use On Self", &C::m_canUseOnSelf, 0);
  p.Byte("Process/Only Execute If Hovering", &C::m_onlyExecuteIfHovering, 0);
  p.Embedded("Process/Process", &C::m_process);
  p.AddDescriptor(TitledChoice("Entity Hovering Cursor", &C::m_entityHoveringCursor, "Mouse Cursors", "!None"));
  p.Byte("Show Obscured Cursor", &C::m_showObscuredCursor, 0);
  p.Byte("Need LOS", &C::m_needLos, 0);
  p.Byte("Need Path To Use", &C::m_needPathToUse, 0);
  p.AddDescriptor(TitledChoice("Obscured Cursor", &C::m_obscuredCursor, "Mouse Cursors", "!None"));
  p.Object("Info Renderer", &C::m_infoRenderer, COrvaneInventoryInfoRenderer::GetStaticClassInfo());
  p.AddDescriptor(ModelChoice("Weapon/Hit Flash", &C::m_hitFlash));
  p.Unsigned("Weapon/Weapon Damage", &C::m_weaponDamage, 0);
  p.Float("Weapon/Shot Duration", &C::m_shotDuration, 1.0f).Unit("Seconds");
  p.Float("Weapon/Stun Duration", &C::m_stunDuration, 30.0f).Unit("Seconds");
  p.Byte("Weapon/Show Stun Effect", &C::m_showStunEffect, 1);
  // Damage types are content: without a "Physical" one a hit is of none.
  p.EnumOfList("Weapon/Damage Type", &C::m_damageType, "Damage Types", "Physical").DefaultMayBeMissing();
  p.Float("Weapon/Energy Use", &C::m_energyUse, 20.0f).Unit("Units");
  p.Float("Weapon/Energy Recharge", &C::m_energyRecharge, 2.5f).Unit("Units/Sec");
  // No class info is passed; the base class is given by its name instead, unlike "Info Renderer"
  // above, which passes the class info directly.
  p.Object("Weapon/Discharge Action", &C::m_dischargeAction, nullptr).BaseClassNamed("CPositionedAction");
  p.Byte("Weapon/Can Target Players", &C::m_canTargetPlayers, 1);
  p.Object("Overload/Overload Discharge Action", &C::m_overloadDischargeAction, nullptr)
      .BaseClassNamed("CPositionedAction");
  p.String("Overload/Overload Discharge Sequence", &C::m_overloadDischargeSequence, "Throw");
  p.Byte("Overload/Recover from Overload Sequence", &C::m_recoverFromOverloadSequence, 0);
  p.AddDescriptor(ModelChoice("Overload/Overload Shot Flash", &C::m_overloadShotFlash));
  p.AddDescriptor(TitledChoice("Overload/Overload Shot Sound", &C::m_overloadShotSound, "Sounds"));
  p.AddDescriptor(EntryChoice("Display/Selected Icon Image", &C::m_selectedIconImage, &InventoryIconList));
  p.String("Display/Count Format String", &C::m_countFormatString, "%d");
  p.String("Display/Empty String", &C::m_emptyString, "EMPTY");
  p.AddDescriptor(ModelChoice("Display/Cursor Model", &C::m_cursorModel));
  p.AddDescriptor(EntryChoice("Display/Active HUD Sequence", &C::m_activeHudSequence, &GetSequenceTableList));
  p.Byte("Display/Has Multiple Settings", &C::m_hasMultipleSettings, 0);
  p.Byte("Display/Is Overloadable", &C::m_isOverloadable, 0);
  p.AddDescriptor(ModelChoice("Projectiles/Overload Projectile", &C::m_overloadProjectile));
  p.Byte("Discovery/Starts Discovered", &C::m_startsDiscovered, 1);
  p.AddDescriptor(TitledChoice("Discovery/Who Discovers", &C::m_whoDiscovers, "Starting Roster"));
  // Works as the briefing pair does: the setter clears m_discoveryLine, so the script goes first
  // and the line second.
  p.AddDescriptor(TitledChoice("Discovery/Script", &C::m_discoveryScript, "Dialog Scripts"))
      .Setter(&C::SetDiscoveryScript);
  p.AddDescriptor(new CDialogLineProperty("Discovery/Discovery Text", CFieldAccess::Of(&C::m_discoveryLine),
                                          CFieldAccess::Of(&C::m_discoveryScript)));
  p.Int("Discovery/Points to Discover", &C::m_pointsToDiscover, 0);
  p.Int("Discovery/Points to Discover in Netgame", &C::m_pointsToDiscoverInNetgame, 0);
  p.AddDescriptor(TitledChoice("Discovery/Overridden By", &C::m_overriddenBy, "Inventory Item Definitions"));

  // Runs after the declarations above and changes only the flags, not the stored values. A name
  // that Find does not know is passed over without notice, so this list has to follow any renaming
  // of the inherited properties.
  for (const char* name : kHiddenBaseProperties) {
    if (CProperty* property = p.Find(name)) {
      property->SetFlags(0);
    }
  }
}

// These three strings repeat the defaults given in DeclareProperties; change both places together,
// or a newly built definition will differ from one reset to its defaults.
COrvaneInventoryItemDefinition::COrvaneInventoryItemDefinition()
    : m_overloadDischargeSequence("Throw"), m_countFormatString("%d"), m_emptyString("EMPTY")
{
  ClearDropButton();
}

COrvaneInventoryItemDefinition::~COrvaneInventoryItemDefinition() = default;

// Sets the inherited button through its property, as text, and not through a field. The property
// is looked up on the first call and kept for all instances, so the base class has to go on
// declaring "Drop Button" under that name.
void COrvaneInventoryItemDefinition::ClearDropButton()
{
  static auto* dropButton = GetStaticClassInfo()->FindProperty("Drop Button");
  dropButton->ParseText(PropertyTarget(this), "0", nullptr);
}

// Takes in a key that has no declared property here. "Out Of Range Cursor" is matched without
// regard to case and read as a plain number, while the other cursors are chosen by name from a
// table. Every other key, and a null one, goes to SkipUnknownBlock.
void COrvaneInventoryItemDefinition::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (key != nullptr && EqualsNoCase(key, "Out Of Range Cursor")) {
    // A null value gives 0, and so does text that does not start with a number; "12abc" gives 12,
    // since strtol stops at the first character that is not a digit.
    m_outOfRangeCursor = value != nullptr ? static_cast<int>(std::strtol(value, nullptr, 10)) : 0;
    return;
  }
  SkipUnknownBlock(key, value, file);
}

void COrvaneInventoryItemDefinition::AfterLoadHook()
{
  CInventoryItemDefinition::AfterLoadHook();
  // Has to follow the base call: loading may have read a "Drop Button" value from the file, and
  // this overrides it.
  ClearDropButton();
}

void COrvaneInventoryItemDefinition::ResetProperties()
{
  CInventoryItemDefinition::ResetProperties();
  // The base reset can bring back the inherited default, so the button is cleared again
  // afterwards.
  ClearDropButton();
}

void COrvaneInventoryItemDefinition::SetBriefingScript(int index)
{
  m_briefingScript = index;
  // The old line number counted within the previous script and could name an unrelated line, or
  // none, in the new one. This happens even when the same script is set again.
  m_briefingLine = 0;
}

void COrvaneInventoryItemDefinition::SetDiscoveryScript(int index)
{
  m_discoveryScript = index;
  m_discoveryLine = 0;
}

// Finds the briefing line through the script table and returns null whenever there is no text to
// show, so a caller needs only one test. The returned text belongs to the dialog line and is not a
// copy.
const char* COrvaneInventoryItemDefinition::GetBriefingText() const
{
  CDialogScriptTable& table = GetDialogScriptTable();
  const int count = table.GetEntryCount();
  // Tested first because the fallback to entry 0 below needs at least one entry.
  if (count == 0) {
    return nullptr;
  }
  // An index outside the table falls back to the first script: with 5 scripts, -1 and 5 both give
  // 0, while 4 stays 4.
  const int index = m_briefingScript >= 0 && m_briefingScript < count ? m_briefingScript : 0;
  // Checked before the script is fetched, so an entry still being loaded is not read. The null is
  // temporary, and a later call may return the text.
  if (table.IsItemLoading(index)) {
    return nullptr;
  }
  const CDialogScript* script = table.GetScript(index);
  const CDialogLine* line = script != nullptr ? script->GetItem(m_briefingLine) : nullptr;
  // The null test has to come first, since the second half reads the line's text. An empty text
  // counts as no text.
  if (line == nullptr || line->GetText()[0] == '\0') {
    return nullptr;
  }
  return line->GetText();
}

// A definition without an info renderer is valid, and the notice is then dropped.
void COrvaneInventoryItemDefinition::NotifyItemUsed(CLayerPart* owner) const
{
  if (COrvaneInventoryInfoRenderer* renderer = GetInfoRenderer()) {
    renderer->OnItemUsed(owner);
  }
}

COrvaneInventoryInfoRenderer* COrvaneInventoryItemDefinition::GetInfoRenderer() const
{
  return m_infoRenderer.Get();
}

void COrvaneInventoryItemDefinition::SetInfoRenderer(COrvaneInventoryInfoRenderer* renderer)
{
  m_infoRenderer.Reset(renderer);
}

// Shortens stuns as the difficulty rises. A stun of 30 seconds lasts 49.8 at difficulty 1 or
// below, 30 at 2, 22.5 at 3, 15 at 4, and 7.5 at 5 and above.
float COrvaneInventoryItemDefinition::ScaleStunDuration(float duration, int difficulty)
{
  if (difficulty <= 1) {
    return duration * 1.66f;
  }
  // The reduction is capped at 0.75, so a quarter of the duration remains however high the
  // difficulty goes; without the cap, difficulty 6 would give 0 and 7 a negative time.
  return duration * (1.0f - std::min(0.75f, static_cast<float>(difficulty - 2) * 0.25f));
}

float COrvaneInventoryItemDefinition::GetStunDuration(CGameContext* game) const
{
  // Without a game the difficulty is taken as 2, whose factor is 1, so the stored duration comes
  // back unscaled.
  return ScaleStunDuration(m_stunDuration, game != nullptr ? game->GetDifficulty() : 2);
}

// Null when the definition has no action; COrvaneInventoryItem::GetDischargeAction passes that on,
// so its callers see the same null as for an item without a game definition.
CAction* COrvaneInventoryItemDefinition::GetDischargeAction() const
{
  return m_dischargeAction.Get();
}

void COrvaneInventoryItemDefinition::SetDischargeAction(CAction* action)
{
  m_dischargeAction.Reset(action);
}

CAction* COrvaneInventoryItemDefinition::GetOverloadDischargeAction() const
{
  return m_overloadDischargeAction.Get();
}

void COrvaneInventoryItemDefinition::SetPointsToDiscover(int single, int network)
{
  m_pointsToDiscover = single;
  m_pointsToDiscoverInNetgame = network;
}

// Gives null in three cases: no item, an item without a definition, and a definition of another
// class, which the dynamic_cast turns down. Callers have to test the result, and the item classes
// answer 0 or null in its place.
COrvaneInventoryItemDefinition* GetOrvaneItemDefinition(const CInventoryItem* item)
{
  return item != nullptr ? dynamic_cast<COrvaneInventoryItemDefinition*>(item->GetDefinition()) : nullptr;
}
