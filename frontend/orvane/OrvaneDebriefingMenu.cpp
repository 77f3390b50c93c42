/*
 * Binds the debriefing layout's members to named properties, so that its window positions, text
 * spacing, text speed, font and buttons can come from data. The class adds no behaviour of its
 * own; the handling of decorations is inherited from the base definition.
 */
#include "frontend/orvane/OrvaneDebriefingMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneDebriefingMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneDebriefingMenu::DeclareProperties(CPropertyBuilder<COrvaneDebriefingMenu>& p)
{
  using Self = COrvaneDebriefingMenu;
  DeclareMenuButton(p, "Continue", &Self::m_continueButton, "Continue");
  DeclareMenuButton(p, "Replay", &Self::m_replayButton, "Replay");
  Live(p.Point("TextDisplay Window Pos", &Self::m_textDisplayWindowPos));
  Live(p.Point("TextDisplay Text Pos", &Self::m_textDisplayTextPos));
  p.AddDescriptor(new CUnsignedProperty("TextDisplay Text Spacing", nullptr,
                                        CFieldAccess::Of(&Self::m_textDisplayTextSpacing), 4, 1, 2, 0, 1000));
  // The 30 matches the member's initializer; at that rate a 90-character text takes three seconds
  // to appear.
  p.Float("TextDisplay Text Speed", &Self::m_textDisplayTextSpeed, 30.0f, 1, 1.0f, 1000.0f, 0.5f).Unit("Chars/Sec");
  p.Enum("Debriefing Text Font", &Self::m_debriefingTextFont, &MenuLayoutFonts);
  Live(p.Point("Objective Pos", &Self::m_objectivePos));
  Live(p.Point("ObjectiveText Pos", &Self::m_objectiveTextPos));
  Live(p.Point("ObjectiveText Size", &Self::m_objectiveTextSize));
  // Held apart from the text display's spacing, and read through its address by the objectives
  // window.
  p.AddDescriptor(new CUnsignedProperty("Objective Text Spacing", nullptr,
                                        CFieldAccess::Of(&Self::m_objectiveTextSpacing), 4, 1, 2, 0, 1000));
  Live(p.Point("Success Pos", &Self::m_successPos));
  p.Int("Mission Success Text", &Self::m_missionSuccessText);
  p.Int("Objective Complete Text", &Self::m_objectiveCompleteText);
  p.Int("Time Text", &Self::m_timeText);
}
