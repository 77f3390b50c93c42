#pragma once
// CInventoryDescriptionWindow: the team selection's page about one item: its
// name, its icon on a background and its briefing text typed out beside the
// icon, closed by Done (also Enter and Esc). Modal; opened centred in front
// of the screen by a double click on an item of the inventory page.

#include "ui/InterfacePicture.h"
#include "ui/JImageWindow.h"
#include "ui/SlowText.h"

#include <string>

class CFrame;
class CJMenuButton;
class COrvaneTeamSelectionMenu;

class CInventoryDescriptionWindow : public CJImageWindow
{
public:
  // The item's name, icon and briefing text (none: empty); laid out by the
  // screen's "Description/..." values and its Done button's record.
  CInventoryDescriptionWindow(CJWindow* parent, COrvaneTeamSelectionMenu* layout, int definition);

  const std::string& GetTitle() const { return m_title; }
  const CSlowText& GetDescription() const { return m_description; }
  CJMenuButton* GetDoneButton() const { return m_doneButton; }
  CFrame* GetIcon() const { return m_icon; }

  // Advances the description.
  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  // Done closes the window.
  void OnNotify(CJWindow* sender, int code) override;

private:
  COrvaneTeamSelectionMenu* m_layout;
  std::string m_title;
  CSlowText m_description;
  CFrame* m_icon = nullptr;
  CInterfacePicture m_iconBackground;
  CJMenuButton* m_doneButton = nullptr;
};
