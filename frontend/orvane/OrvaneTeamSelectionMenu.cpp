/*
 * Binds the team-selection layout to named properties and accepts one older key for the
 * class-button spacing. The declarations run from the team and roster displays through the
 * character windows and buttons to the inventory, description and message areas. A key that
 * matches no declared property reaches ReadUnknownKey, which stores the one it knows and hands the
 * others to the base class.
 */
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"

#include "core/StringUtil.h"
#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneTeamSelectionMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneTeamSelectionMenu::DeclareProperties(CPropertyBuilder<COrvaneTeamSelectionMenu>& p)
{
  using Self = COrvaneTeamSelectionMenu;
  Live(p.Point("TeamDisplay Pos", &Self::m_teamDisplayPos));
  Live(p.Point("TeamDisplay Size", &Self::m_teamDisplaySize));
  p.Point("Team Selection Title Pos", &Self::m_teamSelectionTitlePos);
  Live(p.Point("TeamSelectionMemberOffset Pos", &Self::m_teamSelectionMemberOffsetPos));
  Live(p.Point("TeamSelectionMemberSelectOffset Pos", &Self::m_teamSelectionMemberSelectOffsetPos));
  Live(p.Point("TeamQuellor Pos", &Self::m_teamQuellorPos));
  Live(p.Point("RosterDisplay Pos", &Self::m_rosterDisplayPos));
  Live(p.Point("RosterDisplay Size", &Self::m_rosterDisplaySize));
  Live(p.Point("RosterIcon Pos", &Self::m_rosterIconPos));
  Live(p.Point("RosterIconOffset Pos", &Self::m_rosterIconOffsetPos));
  Live(p.Point("RosterTitle Pos", &Self::m_rosterTitlePos));
  p.Int("Roster Icon Y Spacing", &Self::m_rosterIconYSpacing);
  p.Int("Roster Icon Width", &Self::m_rosterIconWidth);
  Live(p.Point("CharacterDisplay Pos", &Self::m_characterDisplayPos));
  Live(p.Point("PortraitDisplay Pos", &Self::m_portraitDisplayPos));
  Live(p.Point("InfoDisplay Pos", &Self::m_infoDisplayPos));
  Live(p.Point("AttributeDisplay Pos", &Self::m_attributeDisplayPos));
  // This 50 and the 2 below repeat the members' initializers; change each pair together, or a
  // definition's starting value will depend on which of them was applied last.
  p.Int("AttributeDisplay Width", &Self::m_attributeDisplayWidth, 50);
  p.Int("AttributeDisplay Spacing", &Self::m_attributeDisplaySpacing, 2);
  Live(p.Point("CharacterDescription Pos", &Self::m_characterDescriptionPos));
  Live(p.Point("CharacterDescription Size", &Self::m_characterDescriptionSize));
  Live(p.Point("MissionName Pos", &Self::m_missionNamePos));
  Live(p.Point("MissionName Size", &Self::m_missionNameSize));
  DeclareMenuButton(p, "Exit", &Self::m_exitButton, "Exit");
  DeclareMenuButton(p, "Briefing", &Self::m_briefingButton, "Briefing");
  DeclareMenuButton(p, "AddMember", &Self::m_addMemberButton, "AddMember");
  DeclareMenuButton(p, "RemoveMember", &Self::m_removeMemberButton, "RemoveMember");
  DeclareMenuButton(p, "Continue", &Self::m_continueButton, "Continue");
  DeclareMenuButton(p, "Inventory", &Self::m_inventoryButton, "Inventory");
  DeclareMenuButton(p, "CharacterInfo", &Self::m_characterInfoButton, "CharacterInfo");
  DeclareMenuButton(p, "InventoryDescriptionExit", &Self::m_inventoryDescriptionExitButton, "InventoryDescriptionExit");
  Live(p.Point("Skill Pos", &Self::m_skillPos));
  Live(p.Point("Skill Size", &Self::m_skillSize));
  // Property names are the link to stored data. Renaming one calls for a fallback, such as the one
  // in ReadUnknownKey, if older data is still to supply its value.
  Live(p.Point("Buttons/ClassButton Pos", &Self::m_classButtonPos));
  Live(p.Int("Buttons/Class Button Spacing", &Self::m_classButtonSpacing));
  // The field is a byte used as a flag; the 1 agrees with its initializer, so class buttons start
  // out vertical.
  Live(p.Byte("Buttons/Class Button Vertical", &Self::m_classButtonVertical, 1));
  Live(p.Point("Inventory/Inventory Pos", &Self::m_inventoryPos));
  Live(p.Point("Inventory/Inventory Strip Pos", &Self::m_inventoryStripPos));
  p.Point("Inventory/Inventory Icon Size", &Self::m_inventoryIconSize);
  p.Point("Inventory/Inventory Title Pos", &Self::m_inventoryTitlePos);
  p.Point("Inventory/Inventory Previous Button Pos", &Self::m_inventoryPreviousButtonPos);
  p.Point("Inventory/Inventory Next Button Pos", &Self::m_inventoryNextButtonPos);
  p.Int("Inventory/Inventory Icon Spacing", &Self::m_inventoryIconSpacing);
  // A single unsigned coordinate, so unlike the points it cannot hold a negative value.
  p.Unsigned("Inventory/Inventory Display Title Y Pos", &Self::m_inventoryDisplayTitleYPos);
  // This is a point too, although its name lacks the usual "Pos".
  p.Point("Inventory/Inventory Display Info", &Self::m_inventoryDisplayInfo);
  p.Unsigned("Inventory/Inventory Display Info Wrap", &Self::m_inventoryDisplayInfoWrap);
  p.Point("Description/Description Title Pos", &Self::m_descriptionTitlePos);
  p.Point("Description/Description Pos", &Self::m_descriptionPos);
  p.Point("Description/Description Margin", &Self::m_descriptionMargin);
  Live(p.Point("Message Pos", &Self::m_messagePos));
  Live(p.Point("Message Size", &Self::m_messageSize));
}

// Compares without regard to case, so "classbutton y spacing" matches as well. With the value "12"
// the class-button spacing becomes 12 and the base class never sees the key. A null key skips the
// comparison and goes straight to the base class.
void COrvaneTeamSelectionMenu::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // Stored plainly: an old file's value lays nothing out again.
  if (key != nullptr && EqualsNoCase(key, "ClassButton Y Spacing")) {
    m_classButtonSpacing = ParseIntText(value);
    return;
  }
  // Other keys stay with the base class, so whatever handling it has for them is not lost by this
  // override.
  COrvaneMenuDefinition::ReadUnknownKey(key, value, file);
}
