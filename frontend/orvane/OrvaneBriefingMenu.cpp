/*
 * Binds the briefing screen's property names to the fields of its definition. Properties wrapped
 * in Live refresh the newest interface window when their setter changes them; the others only
 * store the new value. DeclareMenuButton adds six properties for each button, of which the
 * position and caption are live.
 */
#include "frontend/orvane/OrvaneBriefingMenu.h"

#include "frontend/orvane/MenuLayoutProperties.h"

IMPLEMENT_PERSISTENT(COrvaneBriefingMenu, 1.0f, COrvaneMenuDefinition)

void COrvaneBriefingMenu::DeclareProperties(CPropertyBuilder<COrvaneBriefingMenu>& p)
{
  using Self = COrvaneBriefingMenu;
  DeclareMenuButton(p, "Exit", &Self::m_exitButton, "Exit");
  DeclareMenuButton(p, "Help", &Self::m_helpButton, "Help");
  DeclareMenuButton(p, "Replay", &Self::m_replayButton, "Replay");
  DeclareMenuButton(p, "Continue", &Self::m_continueButton, "Continue");
  // The first string becomes part of the six property names and the last is the default caption,
  // so changing the first renames the properties.
  DeclareMenuButton(p, "EndBriefing", &Self::m_endBriefingButton, "EndBriefing");
  p.Point("Mission Name Pos", &Self::m_missionNamePos);
  Live(p.Point("TextDisplay Window Pos", &Self::m_textDisplayWindowPos));
  // This default repeats the field's initialiser in the header, as do those of the text size,
  // spacing, speed and movie delay; change both places together.
  Live(p.Point("TextDisplay Window Size", &Self::m_textDisplayWindowSize, {50, 50}));
  p.AddDescriptor(new CUnsignedProperty("TextDisplay Text Spacing", nullptr,
                                        CFieldAccess::Of(&Self::m_textDisplayTextSpacing), 4, 1, 2, 0, 1000));
  Live(p.Point("TextDisplay Pos", &Self::m_textDisplayPos));
  Live(p.Point("TextDisplay Size", &Self::m_textDisplaySize, {50, 50}));
  // At the default 30 characters a second, a text of 300 characters takes 10 seconds to appear.
  p.Float("TextDisplay Text Speed", &Self::m_textDisplayTextSpeed, 30.0f, 1, 1.0f, 1000.0f, 0.5f).Unit("Chars/Sec");
  p.Enum("Briefing Text Font", &Self::m_briefingTextFont, &MenuLayoutFonts);
  Live(p.Point("MovieDisplay Pos", &Self::m_movieDisplayPos));
  p.Float("MovieDisplay Delay", &Self::m_movieDisplayDelay, 1.0f, 1, 0.0f, 100.0f, 1.0f).Unit("Seconds");
  Live(p.Point("Scroll Pos", &Self::m_scrollPos));
  Live(p.Point("Waiting Pos", &Self::m_waitingPos));
  Live(p.Point("HelpText Pos", &Self::m_helpTextPos));
  Live(p.Point("NetPlayerList Pos", &Self::m_netPlayerListPos));
  Live(p.Point("NetPlayerList Size", &Self::m_netPlayerListSize));
}
