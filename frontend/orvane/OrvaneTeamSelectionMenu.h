/*
 * Stores the positions, sizes, spacings and buttons of the team-selection screen and exposes each
 * through an accessor. DeclareProperties binds the members to names in data, with ReadUnknownKey
 * as the fallback for an older key. Some getters return references, which follow later changes and
 * tie the caller to this object's lifetime; others return copies, which stay as they were when
 * taken.
 */
#pragma once
// COrvaneTeamSelectionMenu: the layout of the team-selection screen: the team
// and roster displays, the character, portrait and description windows, the
// inventory strip, the required-items panel, the message window and eight
// buttons (menu id 1, "Team Selection").

#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <cstdint>

// A forward declaration is enough, since this header uses the type only as a reference parameter.
class CTextObjectFile;

// A new setting takes a member, an accessor and a line in DeclareProperties. Without that line it
// has no named property and keeps its initial value unless code sets it.
class COrvaneTeamSelectionMenu : public COrvaneMenuDefinition
{
  DECLARE_PERSISTENT(COrvaneTeamSelectionMenu)
public:
  // Older data's "ClassButton Y Spacing" is read as "Buttons/Class Button Spacing".
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  // The pair and button getters return mutable references: writing through one changes the
  // definition itself, and so what every other user of it reads.
  SIntPair& GetTeamDisplayPos() { return m_teamDisplayPos; }
  SIntPair& GetTeamDisplaySize() { return m_teamDisplaySize; }
  SIntPair& GetTeamSelectionTitlePos() { return m_teamSelectionTitlePos; }
  SIntPair& GetTeamSelectionMemberOffsetPos() { return m_teamSelectionMemberOffsetPos; }
  SIntPair& GetTeamSelectionMemberSelectOffsetPos() { return m_teamSelectionMemberSelectOffsetPos; }
  SIntPair& GetTeamQuellorPos() { return m_teamQuellorPos; }
  SIntPair& GetRosterDisplayPos() { return m_rosterDisplayPos; }
  SIntPair& GetRosterDisplaySize() { return m_rosterDisplaySize; }
  SIntPair& GetRosterIconPos() { return m_rosterIconPos; }
  SIntPair& GetRosterIconOffsetPos() { return m_rosterIconOffsetPos; }
  SIntPair& GetRosterTitlePos() { return m_rosterTitlePos; }
  // A const reference, so a window that keeps it sees later changes. Storing the result in a plain
  // variable, as auto does, makes a copy and loses that.
  const std::int32_t& GetRosterIconYSpacing() const { return m_rosterIconYSpacing; }
  const std::int32_t& GetRosterIconWidth() const { return m_rosterIconWidth; }
  SIntPair& GetCharacterDisplayPos() { return m_characterDisplayPos; }
  SIntPair& GetPortraitDisplayPos() { return m_portraitDisplayPos; }
  SIntPair& GetInfoDisplayPos() { return m_infoDisplayPos; }
  SIntPair& GetAttributeDisplayPos() { return m_attributeDisplayPos; }
  // Returned by value, so a caller that keeps the width has to ask again to notice a change; the
  // spacing below works the same way.
  std::int32_t GetAttributeDisplayWidth() const { return m_attributeDisplayWidth; }
  std::int32_t GetAttributeDisplaySpacing() const { return m_attributeDisplaySpacing; }
  SIntPair& GetCharacterDescriptionPos() { return m_characterDescriptionPos; }
  SIntPair& GetCharacterDescriptionSize() { return m_characterDescriptionSize; }
  SIntPair& GetMissionNamePos() { return m_missionNamePos; }
  SIntPair& GetMissionNameSize() { return m_missionNameSize; }
  SMenuButton& GetExitButton() { return m_exitButton; }
  SMenuButton& GetBriefingButton() { return m_briefingButton; }
  SMenuButton& GetAddMemberButton() { return m_addMemberButton; }
  SMenuButton& GetRemoveMemberButton() { return m_removeMemberButton; }
  SMenuButton& GetContinueButton() { return m_continueButton; }
  SMenuButton& GetInventoryButton() { return m_inventoryButton; }
  SMenuButton& GetCharacterInfoButton() { return m_characterInfoButton; }
  // Separate from GetExitButton, with its own stored button, so the two can be laid out
  // independently.
  SMenuButton& GetInventoryDescriptionExitButton() { return m_inventoryDescriptionExitButton; }
  SIntPair& GetSkillPos() { return m_skillPos; }
  SIntPair& GetSkillSize() { return m_skillSize; }
  SIntPair& GetClassButtonPos() { return m_classButtonPos; }
  // Follows changes like the roster spacing, including a value that ReadUnknownKey stored from
  // older data.
  const std::int32_t& GetClassButtonSpacing() const { return m_classButtonSpacing; }
  // Any nonzero byte counts as vertical: 1 and 255 both give true, and only 0 gives false.
  bool IsClassButtonVertical() const { return m_classButtonVertical != 0; }
  SIntPair& GetInventoryPos() { return m_inventoryPos; }
  SIntPair& GetInventoryStripPos() { return m_inventoryStripPos; }
  // A pair, so an icon's width and height can differ; the roster icons have just a width and a
  // vertical spacing.
  SIntPair& GetInventoryIconSize() { return m_inventoryIconSize; }
  SIntPair& GetInventoryTitlePos() { return m_inventoryTitlePos; }
  SIntPair& GetInventoryPreviousButtonPos() { return m_inventoryPreviousButtonPos; }
  SIntPair& GetInventoryNextButtonPos() { return m_inventoryNextButtonPos; }
  const std::int32_t& GetInventoryIconSpacing() const { return m_inventoryIconSpacing; }
  // Unsigned, so convert it before mixing it with signed coordinates: 10 minus 20 in 32-bit
  // unsigned arithmetic gives 4294967286, not -10.
  std::uint32_t GetInventoryDisplayTitleYPos() const { return m_inventoryDisplayTitleYPos; }
  SIntPair& GetInventoryDisplayInfo() { return m_inventoryDisplayInfo; }
  std::uint32_t GetInventoryDisplayInfoWrap() const { return m_inventoryDisplayInfoWrap; }
  SIntPair& GetDescriptionTitlePos() { return m_descriptionTitlePos; }
  SIntPair& GetDescriptionPos() { return m_descriptionPos; }
  SIntPair& GetDescriptionMargin() { return m_descriptionMargin; }
  SIntPair& GetMessagePos() { return m_messagePos; }
  SIntPair& GetMessageSize() { return m_messageSize; }

private:
  SIntPair m_teamDisplayPos{0, 0};
  SIntPair m_teamDisplaySize{0, 0};
  SIntPair m_teamSelectionTitlePos{0, 0};
  SIntPair m_teamSelectionMemberOffsetPos{0, 0};
  SIntPair m_teamSelectionMemberSelectOffsetPos{0, 0};
  SIntPair m_teamQuellorPos{0, 0};
  SIntPair m_rosterDisplayPos{0, 0};
  SIntPair m_rosterDisplaySize{0, 0};
  SIntPair m_rosterIconPos{0, 0};
  SIntPair m_rosterIconOffsetPos{0, 0};
  SIntPair m_rosterTitlePos{0, 0};
  // Without an initializer a plain integer member would hold an indeterminate value until
  // something set it.
  std::int32_t m_rosterIconYSpacing = 0;
  std::int32_t m_rosterIconWidth = 0;
  SIntPair m_characterDisplayPos{0, 0};
  SIntPair m_portraitDisplayPos{0, 0};
  SIntPair m_infoDisplayPos{0, 0};
  SIntPair m_attributeDisplayPos{0, 0};
  // The 50 here and the 2 below also appear in DeclareProperties and have to agree with it.
  std::int32_t m_attributeDisplayWidth = 50;
  std::int32_t m_attributeDisplaySpacing = 2;
  SIntPair m_characterDescriptionPos{0, 0};
  SIntPair m_characterDescriptionSize{0, 0};
  SIntPair m_missionNamePos{0, 0};
  SIntPair m_missionNameSize{0, 0};
  // The buttons have no initializer here; they start in whatever state SMenuButton's own defaults
  // give.
  SMenuButton m_exitButton;
  SMenuButton m_briefingButton;
  SMenuButton m_addMemberButton;
  SMenuButton m_removeMemberButton;
  SMenuButton m_continueButton;
  SMenuButton m_inventoryButton;
  SMenuButton m_characterInfoButton;
  SMenuButton m_inventoryDescriptionExitButton;
  SIntPair m_skillPos{0, 0};
  SIntPair m_skillSize{0, 0};
  SIntPair m_classButtonPos{0, 0};
  // Two names lead here: the declared property and the older key. ReadUnknownKey overwrites the
  // field without checking whether the declared property has already set it.
  std::int32_t m_classButtonSpacing = 0;
  // Kept as a byte because the property is declared through p.Byte; IsClassButtonVertical turns it
  // into a bool.
  std::uint8_t m_classButtonVertical = 1;
  SIntPair m_inventoryPos{0, 0};
  SIntPair m_inventoryStripPos{0, 0};
  SIntPair m_inventoryIconSize{0, 0};
  SIntPair m_inventoryTitlePos{0, 0};
  SIntPair m_inventoryPreviousButtonPos{0, 0};
  SIntPair m_inventoryNextButtonPos{0, 0};
  // Handed out by const reference, so the definition has to outlive any window that holds on to
  // it.
  std::int32_t m_inventoryIconSpacing = 0;
  std::uint32_t m_inventoryDisplayTitleYPos = 0;
  SIntPair m_inventoryDisplayInfo{0, 0};
  std::uint32_t m_inventoryDisplayInfoWrap = 0;
  SIntPair m_descriptionTitlePos{0, 0};
  SIntPair m_descriptionPos{0, 0};
  // Two numbers, so the horizontal and vertical margins need not be equal.
  SIntPair m_descriptionMargin{0, 0};
  SIntPair m_messagePos{0, 0};
  SIntPair m_messageSize{0, 0};
};
