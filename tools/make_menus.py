#!/usr/bin/env python3
"""Writes the "Custom Rules" block of data/Rules.txt: the game's custom rules
with one entry per front-end screen, in menu-id order, each naming its font
and its layout definition. Values a screen leaves out keep their defaults;
the positions below suit the 640 by 480 screen. The rest of Rules.txt is
written by hand and kept as it is; the block is replaced on every run, so
every run writes the same bytes.

Usage: make_menus.py [data folder]   (default: data/ beside tools/)
"""
import pathlib
import sys

CUSTOM_RULES_KEY = "\tCustom Rules="

# menu name, font, definition class, layout values
MENUS = [
    ("Main Menu", "Orvane Small", "COrvaneMainMenu", [("Menu Pos", "248,190"), ("Button Spacing", "4")]),
    ("Team Selection", "Small Blue", "COrvaneTeamSelectionMenu",
     [("ExitButton Pos", "10,446"), ("BriefingButton Pos", "112,446"), ("AddMemberButton Pos", "214,446"),
      ("RemoveMemberButton Pos", "316,446"), ("InventoryButton Pos", "418,446"), ("ContinueButton Pos", "536,446"),
      ("CharacterInfoButton Pos", "418,420"), ("InventoryDescriptionExitButton Pos", "536,420"),
      ("Team Selection Title Pos", "20,8"), ("MissionName Pos", "340,8"), ("MissionName Size", "280,20"),
      ("TeamDisplay Pos", "20,40"), ("TeamDisplay Size", "300,160"), ("RosterDisplay Pos", "340,40"),
      ("RosterDisplay Size", "280,160"), ("CharacterDisplay Pos", "20,220"), ("PortraitDisplay Pos", "20,220"),
      ("InfoDisplay Pos", "100,220"), ("AttributeDisplay Pos", "340,220"), ("CharacterDescription Pos", "20,330"),
      ("CharacterDescription Size", "600,80")]),
    ("Briefing Screen", "Small Blue", "COrvaneBriefingMenu",
     [("ExitButton Pos", "20,440"), ("ReplayButton Pos", "150,440"), ("ContinueButton Pos", "380,440"),
      ("EndBriefingButton Pos", "500,440"), ("Mission Name Pos", "20,12"), ("TextDisplay Window Pos", "20,250"),
      ("TextDisplay Window Size", "600,150"), ("TextDisplay Pos", "30,258"), ("TextDisplay Size", "580,134"),
      ("MovieDisplay Pos", "330,40"), ("HelpText Pos", "20,410"), ("Waiting Pos", "20,424"),
      ("NetPlayerList Pos", "20,40"), ("NetPlayerList Size", "280,180")]),
    ("Objectives Menu", "Small Blue", "COrvaneObjectivesDisplay",
     [("ObjectiveDisplay Pos", "120,100"), ("ObjectiveDisplay Size", "400,280")]),
    ("End Game Menu", "Small Blue", "COrvaneEndGameDisplay",
     [("EndGameDisplay Pos", "120,100"), ("EndGameDisplay Size", "400,240")]),
    ("Debriefing Screen", "Small Blue", "COrvaneDebriefingMenu",
     [("ContinueButton Pos", "500,440"), ("ReplayButton Pos", "380,440"), ("TextDisplay Window Pos", "20,290"),
      ("TextDisplay Text Pos", "30,298"), ("Objective Pos", "20,40"), ("ObjectiveText Pos", "40,60"),
      ("ObjectiveText Size", "560,200"), ("Success Pos", "20,16")]),
    ("Save Game Screen", "Small Blue", "COrvaneSaveGameMenu", []),
    ("Load Game Screen", "Small Blue", "COrvaneLoadGameMenu", []),
    ("Config Control Screen", "Small Blue", "COrvaneConfigControlMenu",
     [("ExitButton Pos", "520,446"), ("ResetButton Pos", "400,446"), ("ButtonStart Pos", "20,80"),
      ("Button Spacing", "6"), ("ConfigStart Pos", "160,60"), ("ConfigStart Size", "460,330"),
      ("Move Text", "Move"), ("Action Text", "Action"), ("Inventory Text", "Inventory"),
      ("Move Help Text", "Click on the ground to send the selected members there."),
      ("Action Help Text", "Click on a person or an object to use the selected item on it."),
      ("Inventory Help Text", "Roll the wheel to step through the selected member's items."),
      ("Button1 Pos", "0,116"), ("Button1 Size", "68,28"), ("Button2 Pos", "74,116"), ("Button2 Size", "68,28"),
      ("Button3 Pos", "0,146"), ("Button3 Size", "142,16"), ("HelpText Pos", "0,190"), ("HelpText Size", "142,56"),
      ("MouseTitle Pos", "4,2"), ("Mouse Pos", "8,198"), ("Mouse Size", "142,244"), ("KeyChangeList Pos", "160,400"),
      ("KeyChangeList Size", "300,72"), ("MouseImage Pos", "41,20"), ("ReverseMouse Pos", "0,168")]),
    ("Confirm Dialog", "Small Blue", "COrvaneConfirmDialogMenu",
     [("TextCenter Pos", "320,200"), ("YesButton Pos", "220,260"), ("NoButton Pos", "340,260"),
      ("OkButton Pos", "280,260")]),
    ("Choose Netgame", "Small Blue", "COrvaneChooseNetGameMenu", []),
    ("Net Lobby", "Small Blue", "COrvaneNetLobbyMenu", []),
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
    return lines + ["\t\t}", "\t}"]


def main():
    data = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "data"
    path = data / "Rules.txt"
    lines = path.read_bytes().decode("ascii").split("\r\n")
    # The hand-written part: everything before an earlier block, and the
    # rules object's closing brace.
    end = next((i for i, line in enumerate(lines) if line.startswith(CUSTOM_RULES_KEY)), None)
    if end is None:
        end = max(i for i, line in enumerate(lines) if line == "}")
    lines = lines[:end] + custom_rules_lines() + ["}", ""]
    path.write_bytes("\r\n".join(lines).encode("ascii"))


if __name__ == "__main__":
    main()
