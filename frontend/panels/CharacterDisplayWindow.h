#pragma once
// CCharacterDisplayWindow: the team selection's page about one roster
// character: the portrait on its background, name, rank, race, gender and
// field, a bar per attribute and the description typed out at 90
// characters a second. Every position comes from the screen's layout
// record, read at each draw.

#include "ui/InterfacePicture.h"
#include "ui/JImageWindow.h"
#include "ui/SlowText.h"

class COrvaneTeamSelectionMenu;
class CTeamMemberInfo;

class CCharacterDisplayWindow : public CJImageWindow
{
public:
  static constexpr int kDescriptionLineGap = 2;

  // Placed at the layout's "CharacterDisplay Pos" (a null layout places it
  // nowhere and draws everything from 0, 0).
  CCharacterDisplayWindow(CJWindow* parent, COrvaneTeamSelectionMenu* layout);
  // Releases its two pictures.
  ~CCharacterDisplayWindow() override;

  // Shows the roster member (-1 none) and types its description out from
  // the start, "No information available." when it has none.
  void ShowMember(int rosterIndex);
  int GetShownMember() const { return m_member; }
  const CSlowText& GetDescription() const { return m_description; }

  // Advances the description.
  void Update(float seconds) override;
  // Nothing but the picture while no member is shown.
  void Draw(CFrameInterface* target) override;

private:
  const CTeamMemberInfo* ShownCharacter() const;
  void DrawPortrait(CFrameInterface* target, const CTeamMemberInfo& member);
  void DrawInfoLines(CFrameInterface* target, const CTeamMemberInfo& member);
  void DrawAttributes(CFrameInterface* target, const CTeamMemberInfo& member);
  void DrawDescription(CFrameInterface* target);

  COrvaneTeamSelectionMenu* m_layout;
  int m_member = -1;
  CSlowText m_description;
  CInterfacePicture m_attributeBar;
  CInterfacePicture m_portraitBackground;
};
