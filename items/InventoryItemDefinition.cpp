/*
 * Ties the stored properties of an item definition to its fields and gives out the values that
 * need more than a plain field read. DeclareProperties pairs each name with a field, a default
 * and, for references, the list that turns names into entry numbers. The two local helpers settle
 * whether a name missing from that list is tolerated. Actions, renderers and the prototype item
 * belong to the definition, and the getters lend them out without giving them up.
 */
#include "items/InventoryItemDefinition.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "kernel/Action.h"
#include "kernel/DefinitionLists.h"

IMPLEMENT_PERSISTENT(CInventoryItemDefinition, 8.0f, CPersistentObject)

namespace
{
// Models the item may show without one: a missing name gives entry 0.
CProperty* ModelChoice(const char* name, std::int32_t CInventoryItemDefinition::*field)
{
  return new CIndexEnumProperty(name, CFieldAccess::Of(field), 4, &GetModelTableList, 1, false);
}

// A reference into a table whose entry 0 stands for none: an empty name is
// entry 0, a name the table lacks is fatal.
CProperty* EntryChoice(const char* name, std::int32_t CInventoryItemDefinition::*field,
                       CIndexEnumProperty::ListGetter table)
{
  return new CIndexEnumProperty(name, CFieldAccess::Of(field), 4, table, 1, true);
}

// The table getters return references, while an index property wants a function that returns a
// CNamedList pointer. This and the next two functions adapt one to the other.
CNamedList* GetInventoryIconList()
{
  return &GetInventoryIconTable();
}

CNamedList* GetInventoryDetailSequenceList()
{
  return &GetInventoryDetailSequenceTable();
}

CNamedList* GetInventoryHudSequenceList()
{
  return &GetInventoryHudSequenceTable();
}
} // namespace

void CInventoryItemDefinition::DeclareProperties(CPropertyBuilder<CInventoryItemDefinition>& p)
{
  using C = CInventoryItemDefinition;
  p.LegacyName("CInventoryItemDefiniton");
  p.String("Info Text", &C::m_infoText, "What a great item.");
  p.String("Printable Item Name", &C::m_printableItemName, "a great item");
  // The button properties and "Generate/Can Only Have One" each own one bit of the same m_flags
  // word, so code that writes the word whole changes them all. With place, drop and only-one set
  // the word is 1 + 2 + 32 = 35. The drop button is the one bit that defaults to on.
  p.Bit("Buttons/Place Button", &C::m_flags, kPlaceButton, 0);
  p.Bit("Buttons/Drop Button", &C::m_flags, kDropButton, 1);
  p.Bit("Buttons/Disable Button", &C::m_flags, kDisableButton, 0);
  p.Bit("Buttons/Use Button", &C::m_flags, kUseButton, 0);
  p.Bit("Buttons/Deep Storage Button", &C::m_flags, kDeepStorageButton, 0);
  p.Bit("Buttons/Undefined", &C::m_flags, kUndefinedButton, 0);
  // The defaults "!Unknown Model", "Physical" and "!None.wav" are content: a
  // data folder without them gives entry 0 rather than failing every load.
  p.AddDescriptor(new CIndexEnumProperty("Generate/PowerUp Model", CFieldAccess::Of(&C::m_powerUpModel), 4,
                                         &GetModelTableList, 1, false, "!Unknown Model"));
  p.Bit("Generate/Can Only Have One", &C::m_flags, kCanOnlyHaveOne, 0);
  // The alternate name leads to the same field, so data that uses either name fills the first
  // ingredient's quantity.
  p.Unsigned("Generate/Ingredient 1 Quantity", &C::m_ingredient1Quantity, 0).AlternateName("Crystal One Cost");
  p.AddDescriptor(EntryChoice("Generate/Ingredient 1 Type", &C::m_ingredient1Type, &GetInventoryDefinitionList));
  p.Unsigned("Generate/Ingredient 2 Quantity", &C::m_ingredient2Quantity, 0).AlternateName("Crystal Two Cost");
  p.AddDescriptor(EntryChoice("Generate/Ingredient 2 Type", &C::m_ingredient2Type, &GetInventoryDefinitionList));
  p.Unsigned("Generate/Ingredient 3 Quantity", &C::m_ingredient3Quantity, 0);
  p.AddDescriptor(EntryChoice("Generate/Ingredient 3 Type", &C::m_ingredient3Type, &GetInventoryDefinitionList));
  // An index into the table of item definitions, like the ingredient types. Because definitions
  // point at each other this way, the references can form a chain, which
  // CInventoryItem::ChainReaches follows.
  p.AddDescriptor(EntryChoice("Generate/Required Item", &C::m_requiredItem, &GetInventoryDefinitionList));
  // The name is the key of the stored property, so its spelling has to stay exactly as it is for
  // existing data to be found.
  p.Byte("Generate/Must be discovered fist", &C::m_mustBeDiscoveredFirst, 0);
  p.AddDescriptor(EntryChoice("Display/Icon Image", &C::m_iconImage, &GetInventoryIconList));
  p.AddDescriptor(EntryChoice("Display/Generator Icon Image", &C::m_generatorIconImage, &GetInventoryIconList));
  p.AddDescriptor(EntryChoice("Display/Detail Image", &C::m_detailImage, &GetInventoryDetailSequenceList));
  p.AddDescriptor(EntryChoice("Display/HUD Image", &C::m_hudImage, &GetInventoryHudSequenceList));
  // Without a default: a file that names no type (also what a definition
  // written while no types were loaded holds) gets the list's first entry; a
  // name the list lacks ends the program, as for every definition list.
  p.AddDescriptor(new CIndexEnumProperty("Inventory Type", CFieldAccess::Of(&C::m_inventoryType), 4,
                                         &GetInventoryTypeList, 1, true))
      .AlternateName("HUD Type");
  p.Object("Default Inventory Item", &C::m_defaultInventoryItem, CInventoryItem::GetStaticClassInfo());
  // The renderer base classes are given by name instead of by class info, so this code needs no
  // header of theirs. The fields therefore hold plain CPersistentObject pointers.
  p.Object("Display/HUD Renderer", &C::m_hudRenderer, nullptr).BaseClassNamed("CInventoryHUDRenderer");
  p.Object("Display/Detail Renderer", &C::m_detailRenderer, nullptr).BaseClassNamed("CInventoryDetailRenderer");
  p.AddDescriptor(ModelChoice("Weapon/Shot Flash", &C::m_shotFlash));
  // An empty name leaves entry 0, for which UsesAmmunition answers false. Any other entry is the
  // definition of the item that serves as ammunition.
  p.AddDescriptor(EntryChoice("Weapon/Ammunition", &C::m_ammunition, &GetInventoryDefinitionList));
  // Kept in degrees, from 0 to 180, in the field and in stored data. Only GetMaxShootAngle
  // converts, so code that reads the field directly must not expect radians.
  p.Float("Weapon/Max Shoot Angle", &C::m_maxShootAngle, 10.0f, 1, 0.0f, 180.0f).Unit("Deg");
  p.Float("Weapon/Strike Damage", &C::m_strikeDamage, 0.0f, 1, 0.0f, 9999999.0f).Unit("Hit Points");
  p.Enum("Weapon/Strike Damage Type", &C::m_strikeDamageType, &GetDamageTypeList, "Physical").DefaultMayBeMissing();
  p.Float("Weapon/Strike Damage Radius", &C::m_strikeDamageRadius, 10.0f, 1, 0.0f, 9999999.0f).Unit("Pixels");
  p.String("Weapon/Discharge Sequence", &C::m_dischargeSequence, "Shoot1");
  p.Byte("Weapon/Recover From Discharge", &C::m_recoverFromDischarge, 1);
  p.Float("Energy", &C::m_energy, 0.0f).Unit("Mega-joules");
  p.Unsigned("Rounds Needed", &C::m_roundsNeeded, 1);
  p.Object("Weapon/New Shot Action", &C::m_newShotAction, CAction::GetStaticClassInfo()).AlternateName("Use Action");
  p.EnumOfList("Weapon/Shot Sound", &C::m_shotSound, "Sounds", "!None.wav").DefaultMayBeMissing();
  p.AddDescriptor(ModelChoice("Projectiles/Projectile", &C::m_projectileModel));
  p.ObjectArray("Projectiles/Num Projectile", &C::m_projectiles);
  p.Float("Reuse Delay", &C::m_reuseDelay, 0.3f, 1, 0.0f, 99999.0f)
      .Unit("Seconds")
      .AlternateName("Reuse Delay Seconds");
  p.EnumOfList("Switch Inventory Sound", &C::m_switchInventorySound, "Sounds");
  p.Byte("Display In Inventory", &C::m_displayInInventory, 1);
}

// A definition made in code rather than read belongs to no group until told.
CInventoryItemDefinition::CInventoryItemDefinition() : m_inventoryType(FindInventoryType("None")) {}
// Defined here because the included headers make CAction and CInventoryItem complete, while the
// class's own header only declares them in advance and its owning pointers must be able to destroy
// them.
CInventoryItemDefinition::~CInventoryItemDefinition() = default;

float CInventoryItemDefinition::GetMaxShootAngle() const
{
  // The factor is pi / 180: the default of 10 degrees gives about 0.1745, and the upper limit of
  // 180 gives about 3.1416.
  return m_maxShootAngle * 0.017453292f;
}

CAction* CInventoryItemDefinition::GetNewShotAction() const
{
  // The action stays with the definition, which all items of the kind share, so a caller must not
  // delete it.
  return m_newShotAction.Get();
}

void CInventoryItemDefinition::SetNewShotAction(CAction* action)
{
  // Ownership passes here, so the action must not belong to another owner as well, or it would be
  // deleted twice.
  m_newShotAction.Reset(action);
}

CInventoryItem* CInventoryItemDefinition::GetDefaultInventoryItem() const
{
  // This is the shared prototype itself and not a copy. Changing it changes what later copies
  // start from.
  return m_defaultInventoryItem.Get();
}

void CInventoryItemDefinition::SetDefaultInventoryItem(CInventoryItem* item)
{
  m_defaultInventoryItem.Reset(item);
}

CPersistentObject* CInventoryItemDefinition::GetHudRenderer() const
{
  // Comes back as the base class, since the field knows no closer type; a caller that wants to
  // draw has to cast it.
  return m_hudRenderer.Get();
}

CPersistentObject* CInventoryItemDefinition::GetDetailRenderer() const
{
  return m_detailRenderer.Get();
}

std::uint32_t CInventoryItemDefinition::GetIngredientQuantity(int slot) const
{
  // Gathers the three separate fields so that a slot number can select one. Slots count from 0
  // while the property names count from 1: slot 1 gives "Ingredient 2 Quantity". The slot indexes
  // the array directly, so it must be 0, 1 or 2.
  const std::uint32_t quantities[kIngredientCount] = {m_ingredient1Quantity, m_ingredient2Quantity,
                                                      m_ingredient3Quantity};
  return quantities[slot];
}

int CInventoryItemDefinition::GetIngredientType(int slot) const
{
  // Keeps the same slot order as GetIngredientQuantity, so that one slot number yields a matching
  // type and quantity. Both arrays have to change together if an ingredient is added, along with
  // kIngredientCount.
  const std::int32_t types[kIngredientCount] = {m_ingredient1Type, m_ingredient2Type, m_ingredient3Type};
  return types[slot];
}
