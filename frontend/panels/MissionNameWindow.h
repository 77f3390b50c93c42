#pragma once
// CMissionNameWindow: the team selection's mission title: "Mission 07" over
// the mission's name, both centred, in "Orvane Small".

#include "ui/JLayoutWindow.h"

#include <string>

class COrvaneTeamSelectionMenu;

class CMissionNameWindow : public CJLayoutWindow
{
public:
  // Placed by the layout's "MissionName Pos" and "MissionName Size" (none
  // without a layout); the name is translated here.
  CMissionNameWindow(CJWindow* parent, COrvaneTeamSelectionMenu* layout, int missionNumber, const char* missionName);

  const std::string& GetNumberLine() const { return m_numberLine; }
  const std::string& GetNameLine() const { return m_nameLine; }

  // A size of 0 across or down in the layout becomes 50 there first.
  void RefreshLayout() override;
  void Draw(CFrameInterface* target) override;

private:
  COrvaneTeamSelectionMenu* m_layout;
  std::string m_numberLine;
  std::string m_nameLine;
};
