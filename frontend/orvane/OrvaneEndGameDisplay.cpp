/*
 * Binds the end game menu's window, font, line spacing and buttons to named properties. It holds
 * layout only: nothing here chooses which buttons appear, and decorations are handled by the base
 * definition.
 */
#include "frontend/orvane/OrvaneEndGameDisplay.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneEndGameDisplay, 1.0f, COrvaneMenuDefinition)

void COrvaneEndGameDisplay::DeclareProperties(CPropertyBuilder<COrvaneEndGameDisplay>& p)
{
  using Self = COrvaneEndGameDisplay;
  Live(p.Point("EndGameDisplay Pos", &Self::m_endGameDisplayPos));
  Live(p.Point("EndGameDisplay Size", &Self::m_endGameDisplaySize));
  // The member keeps a number, not a font, so a reader has to look it up in the font table.
  p.Enum("End Game Display Font", &Self::m_endGameDisplayFont, &MenuLayoutFonts);
  p.AddDescriptor(new CUnsignedProperty("Objective Display Spacing", nullptr,
                                        CFieldAccess::Of(&Self::m_objectiveDisplaySpacing), 4, 1, 2, 0, 1000));
  DeclareMenuButton(p, "Continue", &Self::m_continueButton, "Continue");
  DeclareMenuButton(p, "LoadSaveGame", &Self::m_loadSaveGameButton, "LoadSaveGame");
  DeclareMenuButton(p, "RestartMission", &Self::m_restartMissionButton, "RestartMission");
  DeclareMenuButton(p, "EndGame", &Self::m_endGameButton, "EndGame");
}
