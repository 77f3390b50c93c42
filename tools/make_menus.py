#!/usr/bin/env python3
"""Writes the "Custom Rules" block of data/Rules.txt: the game's custom rules
with one entry per front-end screen, in menu-id order, each naming its font
and its layout definition, then the in-game windows' layout (make_hud.py's);
and after it the rules' "First Hit Action", the in-game help: the member hit
first says the help line of the missions' texts (make_missions.py), and the
game pauses on it; then the rules' "Banter", the screenplays the game's
random banter plays (make_generator.py).
Values a screen leaves out keep their defaults; the positions below suit the
640 by 480 screen. The rest of Rules.txt is written by hand and kept as it
is; the block is replaced on every run, so every run writes the same bytes.

Usage: make_menus.py [data folder]   (default: data/ beside tools/)
"""
import pathlib

from data_folder import data_folder
from make_hud import HUD_LAYOUT
from make_generator import banter_lines
from make_missions import HIT_HELP, SCRIPT

CUSTOM_RULES_KEY = "\tCustom Rules="

# The end game menu's 160 x 24 buttons in one row under the display, above
# the status line: Continue alone after a won mission; Load Save Game,
# Restart Mission and End Game after a lost one (the host's or single
# player's), End Game alone on a client.
END_GAME_BUTTONS = []
for button, text, x in (("Continue", "&Continue", 240), ("LoadSaveGame", "&Load Save Game", 60),
                        ("RestartMission", "&Restart Mission", 240), ("EndGame", "&End Game", 420)):
    END_GAME_BUTTONS += [("%sButton Pos" % button, "%d,372" % x), ("%sButton Text Pos" % button, "0,0"),
                         ("%sButton Text" % button, text)]

# The team selection: the quellor room at the top left with the roster beside
# it, the character and inventory pages below the room, the item lists, the
# message line and the screen's buttons at the bottom right. Positions inside
# a window are relative to it; the buttons' pictures are 96 x 20, those of
# Add Member and Remove Member 120 x 20, side by side under the roster.
# Continue's label is right-justified: its text position is its right margin.
# The captions start a pixel down: the font's letters stand in the lower part
# of its rows, so their middle is then the button's.
TEAM_SELECTION_BUTTONS = [("AddMember", "&Add Member", "392,222", "0,0"),
                          ("RemoveMember", "&Remove Member", "512,222", "0,0"),
                          ("CharacterInfo", "&Character", "316,262", "0,0"),
                          ("Inventory", "&Inventory", "316,288", "0,0"), ("Briefing", "&Briefing", "316,452", "0,0"),
                          ("Exit", "E&xit", "420,452", "0,0"), ("Continue", "&Continue", "536,452", "22,0")]
TEAM_SELECTION = [
    ("MissionName Pos", "170,2"), ("MissionName Size", "300,32"),
    ("TeamDisplay Pos", "8,36"), ("TeamDisplay Size", "320,220"), ("TeamQuellor Pos", "0,0"),
    ("Team Selection Title Pos", "160,204"), ("TeamSelectionMemberOffset Pos", "0,-18"),
    ("TeamSelectionMemberSelectOffset Pos", "0,0"),
    ("RosterDisplay Pos", "392,36"), ("RosterDisplay Size", "240,130"), ("RosterIcon Pos", "0,24"),
    ("RosterIconOffset Pos", "12,28"), ("Roster Icon Y Spacing", "40"), ("Roster Icon Width", "3"),
    ("RosterTitle Pos", "120,4"), ("ClassButton Pos", "8,156"), ("Class Button Spacing", "46"),
    ("CharacterDisplay Pos", "8,262"), ("PortraitDisplay Pos", "10,10"), ("InfoDisplay Pos", "84,10"),
    ("AttributeDisplay Pos", "84,84"), ("AttributeDisplay Width", "120"), ("AttributeDisplay Spacing", "3"),
    ("CharacterDescription Pos", "10,130"), ("CharacterDescription Size", "280,64"),
    ("Inventory Pos", "8,262"), ("Inventory Strip Pos", "12,150"), ("Inventory Icon Size", "32,32"),
    ("Inventory Icon Spacing", "4"), ("Description Pos", "0,0"), ("Description Margin", "16,12"),
    ("InventoryDescriptionExitButton Pos", "152,170"), ("InventoryDescriptionExitButton Text", "&Done"),
    ("Skill Pos", "420,262"), ("Skill Size", "212,120"),
    ("Message Pos", "316,388"), ("Message Size", "316,56"),
] + [item for button, text, pos, text_pos in TEAM_SELECTION_BUTTONS
     for item in ((button + "Button Pos", pos), (button + "Button Text", text),
                  (button + "Button Text Pos", text_pos))]

# The save and load screens: the list of games inside the frame on the left
# of their pictures, the chosen game's thumbnail (160 x 120) and times in the
# frame on the right, the buttons (120 x 24) under it.
SAVE_LOAD_BUTTONS = [("Delete", "&Delete", "400,400"), ("Exit", "E&xit", "400,436")]
SAVE_GAME_SCREEN = [
    ("List Pos", "60,80"), ("List Size", "300,306"), ("Edit Pos", "60,398"), ("Edit Size", "300,20"),
    ("Image Pos", "410,84"), ("Image Width", "160"), ("Time Pos", "400,240"), ("Time Size", "200,60"),
] + [item for button, text, pos in [("Save", "&Save", "400,364")] + SAVE_LOAD_BUTTONS
     for item in ((button + "Button Pos", pos), (button + "Button Text Pos", "0,0"), (button + "Button Text", text))]
LOAD_GAME_SCREEN = [
    ("List Pos", "60,80"), ("List Size", "300,340"), ("Static Pos", "60,40"), ("Static Size", "300,24"),
    ("Image Pos", "410,84"), ("Image Width", "160"), ("Time Pos", "400,240"), ("Time Size", "200,60"),
    ("GameInfo Pos", "400,300"),
] + [item for button, text, pos in [("Load", "&Load", "400,364")] + SAVE_LOAD_BUTTONS
     for item in ((button + "Button Pos", pos), (button + "Button Text Pos", "0,0"), (button + "Button Text", text))]

# menu name, font, definition class, layout values
MENUS = [
    ("Main Menu", "Orvane Small", "COrvaneMainMenu", [("Menu Pos", "200,190"), ("Button Spacing", "4")]),
    ("Team Selection", "Small Blue", "COrvaneTeamSelectionMenu", TEAM_SELECTION),
    # The title and the help line are drawn centred on their points; the text
    # pane lies inside its window, so its place is counted from the window's corner.
    ("Briefing Screen", "Small Blue", "COrvaneBriefingMenu",
     [("ExitButton Pos", "20,440"), ("ReplayButton Pos", "150,440"), ("ContinueButton Pos", "380,440"),
      ("EndBriefingButton Pos", "500,440"), ("Mission Name Pos", "320,12"), ("TextDisplay Window Pos", "20,250"),
      ("TextDisplay Window Size", "600,150"), ("TextDisplay Pos", "10,8"), ("TextDisplay Size", "580,134"),
      ("MovieDisplay Pos", "330,40"), ("HelpText Pos", "320,410"), ("Waiting Pos", "20,424"),
      ("NetPlayerList Pos", "20,40"), ("NetPlayerList Size", "280,180")]),
    ("Objectives Menu", "Small Blue", "COrvaneObjectivesDisplay",
     [("ObjectiveDisplay Pos", "120,100"), ("ObjectiveDisplay Size", "400,280")]),
    ("End Game Menu", "Small Blue", "COrvaneEndGameDisplay",
     [("EndGameDisplay Pos", "120,100"), ("EndGameDisplay Size", "400,240")] + END_GAME_BUTTONS),
    # The summary panel (300 x 90, its three result lines one under another)
    # above the objectives panel (300 x 150, the list inside its border); the
    # text's corner is counted from its panel's, as the objective list's is.
    # The buttons lie on the text panel (600 x 150) too: Continue and Replay
    # at its lower right, clear of the help line at its lower left.
    ("Debriefing Screen", "Small Blue", "COrvaneDebriefingMenu",
     [("ContinueButton Pos", "480,122"), ("ReplayButton Pos", "360,122"), ("TextDisplay Window Pos", "20,290"),
      ("TextDisplay Text Pos", "10,8"), ("Objective Pos", "20,118"), ("ObjectiveText Pos", "12,10"),
      ("ObjectiveText Size", "276,130"), ("Success Pos", "20,16"), ("Mission Success Text", "14"),
      ("Objective Complete Text", "42"), ("Time Text", "62")]),
    ("Save Game Screen", "Small Blue", "COrvaneSaveGameMenu", SAVE_GAME_SCREEN),
    ("Load Game Screen", "Small Blue", "COrvaneLoadGameMenu", LOAD_GAME_SCREEN),
    ("Config Control Screen", "Small Blue", "COrvaneConfigControlMenu",
     # The group tabs above the mouse page on the left, the bindings panel
     # tall enough for the fourteen rows of "General", the change list below
     # and the two buttons stacked right of it.
     [("ExitButton Pos", "520,446"), ("ResetButton Pos", "520,420"), ("ButtonStart Pos", "20,60"),
      ("Button Spacing", "2"), ("ConfigStart Pos", "180,40"), ("ConfigStart Size", "452,352"),
      ("Move Text", "Move"), ("Action Text", "Action"), ("Inventory Text", "Inventory"),
      ("Move Help Text", "Click on the ground to send the selected members there."),
      ("Action Help Text", "Click on a person or an object to use the selected item on it."),
      ("Inventory Help Text", "Roll the wheel to step through the selected member's items."),
      ("Button1 Pos", "0,116"), ("Button1 Size", "68,28"), ("Button2 Pos", "74,116"), ("Button2 Size", "68,28"),
      ("Button3 Pos", "0,146"), ("Button3 Size", "142,16"), ("HelpText Pos", "0,190"), ("HelpText Size", "142,56"),
      ("MouseTitle Pos", "4,2"), ("Mouse Pos", "4,206"), ("Mouse Size", "170,236"), ("KeyChangeList Pos", "180,400"),
      ("KeyChangeList Size", "300,72"), ("MouseImage Pos", "55,20"), ("ReverseMouse Pos", "0,168")]),
    ("Confirm Dialog", "Small Blue", "COrvaneConfirmDialogMenu",
     # Inside the dialog's 400 x 160 picture: the question's first line, then
     # the 96 x 20 buttons side by side near its foot.
     [("TextCenter Pos", "200,40"), ("YesButton Pos", "88,116"), ("NoButton Pos", "216,116"),
      ("OkButton Pos", "152,116")]),
    ("Choose Netgame", "Small Blue", "COrvaneChooseNetGameMenu",
     [("List Pos", "60,60"), ("List Size", "320,220"), ("Name Pos", "60,340"), ("Name Size", "200,20"),
      ("EnterNameText Pos", "220,312")] +
     [("%sButton %s" % (button, key), value) for button, pos, text in (
         ("Refresh", "440,152", "&Refresh"), ("Cancel", "440,400", "Cancel"), ("CreateGame", "440,116", "&Create"),
         ("JoinGame", "440,80", "&Join"), ("IPX", "440,230", "IPX"), ("TCP", "440,262", "TCP"))
      for key, value in (("Pos", pos), ("Text Pos", "0,0"), ("Text", text))]),
    ("Net Lobby", "Small Blue", "COrvaneNetLobbyMenu",
     [("Chat Pos", "20,250"), ("ChatMargin Size", "6,6"), ("PlayerList Pos", "20,40"), ("PlayerName Pos", "10,10"),
      ("MissionList Pos", "240,40"), ("MissionDesc Pos", "240,160"), ("MissionDescText Pos", "10,8"),
      ("ChatInput Pos", "20,408"), ("ChatFieldInput Pos", "8,6"), ("Countdown Pos", "24,456")] +
     [("%sButton %s" % (button, key), value) for button, pos, text in (
         ("Start", "400,450", "&Start"), ("Exit", "520,450", "E&xit"), ("SendChat", "512,6", "Se&nd"))
      for key, value in (("Pos", pos), ("Text Pos", "0,0"), ("Text", text))]),
    ("Credits", "Small Blue", "COrvaneCreditsMenu", [("Credit Pos", "80,60"), ("Credit Size", "480,360")]),
]


def custom_rules_lines():
    lines = [CUSTOM_RULES_KEY + "COrvaneCustomRules", "\t{", "\t\tMenu=Array", "\t\t{",
             "\t\t\tItem Count=%d" % len(MENUS)]
    for name, font, definition, values in MENUS:
        lines += ["\t\t\tMenu=CAnimatedMenuInfo", "\t\t\t{", "\t\t\t\tMenu Name=" + name, "\t\t\t\tMenu Font=" + font,
                  "\t\t\t\tMenu Definition=" + definition, "\t\t\t\t{"]
        lines += ["\t\t\t\t\t%s=%s" % value for value in values]
        lines += ["\t\t\t\t}", "\t\t\t}"]
    # The in-game windows' layout, beside the screens' entries.
    return lines + ["\t\t}"] + ["\t\t%s=%s" % value for value in HUD_LAYOUT] + ["\t}"]


def first_hit_action_lines():
    """The help the game gives once, the first time a member is hit: that
    member says the help line (the game pauses by itself)."""
    return ["\tFirst Hit Action=CCharacterDialogAction", "\t{", "\t\tScript=" + SCRIPT, "\t\tLine=" + HIT_HELP,
            "\t\tTarget=$Instigator", "\t}"]


def main():
    data = pathlib.Path(data_folder())
    path = data / "Rules.txt"
    lines = path.read_bytes().decode("ascii").split("\r\n")
    # The hand-written part: everything before an earlier block, and the
    # rules object's closing brace.
    end = next((i for i, line in enumerate(lines) if line.startswith(CUSTOM_RULES_KEY)), None)
    if end is None:
        end = max(i for i, line in enumerate(lines) if line == "}")
    lines = lines[:end] + custom_rules_lines() + first_hit_action_lines() + banter_lines() + ["}", ""]
    path.write_bytes("\r\n".join(lines).encode("ascii"))


if __name__ == "__main__":
    main()
