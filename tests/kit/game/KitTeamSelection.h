#pragma once
// The team selection's scene on top of the mission screens': the character
// lists with the fields "Engineering" (0) and "Medical" (1), the dialog
// script that roster members describe themselves with by default.

#include "kit/game/KitMissionScreens.h"
#include "kit/rules/CharacterFolders.h"

#include "rules/DialogScript.h"

#include <gtest/gtest.h>

class CTeamSelectionSceneTest : public CMissionScreenTest
{
protected:
  void SetUp() override
  {
    CMissionScreenTest::SetUp();
    LoadStandardCharacterLists({"Engineering", "Medical"});
    // The roster members' description script defaults to this one.
    WriteFile("Levels/Dialog Script.VQX", ":Line\r\nAbout them.\r\n\r\n");
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 2);
  }
};
