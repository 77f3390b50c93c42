#!/usr/bin/env python3
"""Draws the pictures of the front-end screens into data/Interface/Frames/,
where the game names them in its interface frame table as "<folder>/<name>":

  Main Menu/Main Button Default and Main Button Press
                                    240 x 28: the six buttons' one set
  Escape Menu/Escape Menu Background   640 x 480: behind the credits
  Escape Menu/Button Background     200 x 24
  Configure Menu/Background         400 x 360, Button Background 240 x 24
  Difficulty Menu/Background        300 x 200, Button Background 160 x 20,
                                    Toggle Default and Toggle Press 16 x 16
  Sound Options Dialog/Background   400 x 300, Button Background 160 x 20,
                                    Button 64 x 20: the choices' buttons (ON,
                                    OFF, STEREO ...)
  End Game Menu/Background          640 x 480, Button Default and
                                    Button Press 160 x 24
  Objectives Menu/Background        640 x 480
  Objectives/<state>                16 x 16: Disabled, Incomplete,
                                    Completed, Failed
  Save Game/Background, Load Game/Background
                                    640 x 480, with the buttons' pictures
                                    "Save Default" (or "Load Default"),
                                    "Delete Default" and "Exit Default",
                                    120 x 24
  and the mission screens' pictures (tools/make_mission_screens.py):
  Briefing/..., Debriefing/..., Confirm Dialog/...

and the credits, "Credits.txt", at the top of the data folder (CR LF line
ends, as every text file of the game's data). Every run writes the same
bytes. Usage: tools/make_front_end.py [data folder]   (default: data/ beside tools/)
"""

import os
import pathlib

from data_folder import data_folder
import make_mission_screens
from make_mission_screens import gradient, panel, write, frame

CREDITS = [
    "/ The credits: \"role : name\" lines meet at the centre, the blanks by",
    "/ the colon keeping the two apart; \"_\" lines are red headings, \"+\"",
    "/ lines green ones, lines led by \"/\" never show.",
    "_TAVREL",
    "",
    "+DESIGN AND PROGRAMMING",
    "Game Design : The Tavrel Team",
    "Engine : The Tavrel Team",
    "Front End : The Tavrel Team",
    "",
    "+CONTENT",
    "Maps and Missions : The Tavrel Team",
    "Pictures : Drawn by the project's tools",
    "Sounds : Made by the project's tools",
    "",
    "_THANK YOU FOR PLAYING",
]


def draw(frames):
    # Wide enough for "PLAY NETWORK GAME", the longest caption.
    write(frames, "Main Menu", "Main Button Default", panel(240, 28, (30, 50, 110), (150, 180, 250)))
    write(frames, "Main Menu", "Main Button Press", panel(240, 28, (60, 90, 170), (220, 230, 255)))
    escape = gradient(640, 480, (20, 30, 50), (5, 5, 15))
    frame(escape, 70, 50, 570, 430, (110, 130, 180))
    write(frames, "Escape Menu", "Escape Menu Background", escape)
    # Wide enough for "RESTART MISSION" after the caption's 20-pixel indent.
    write(frames, "Escape Menu", "Button Background", panel(200, 24, (40, 60, 130), (170, 190, 250)))
    write(frames, "Configure Menu", "Background", panel(400, 360, (25, 35, 60), (140, 160, 210)))
    # Wide enough for "DIFFICULTY SETTINGS" after the caption's 20-pixel
    # indent, and as high as the caption's font.
    write(frames, "Configure Menu", "Button Background", panel(240, 24, (40, 60, 130), (170, 190, 250)))
    write(frames, "Difficulty Menu", "Background", panel(300, 200, (25, 35, 60), (140, 160, 210)))
    write(frames, "Difficulty Menu", "Button Background", panel(160, 20, (40, 60, 130), (170, 190, 250)))
    write(frames, "Difficulty Menu", "Toggle Default", panel(16, 16, (30, 30, 40), (150, 150, 170)))
    write(frames, "Difficulty Menu", "Toggle Press", panel(16, 16, (60, 160, 60), (200, 250, 200)))
    write(frames, "Sound Options Dialog", "Background", panel(400, 300, (25, 35, 60), (140, 160, 210)))
    write(frames, "Sound Options Dialog", "Button Background", panel(160, 20, (40, 60, 130), (170, 190, 250)))
    write(frames, "Sound Options Dialog", "Button", panel(64, 20, (30, 50, 110), (150, 180, 250)))
    end_game = gradient(640, 480, (40, 20, 50), (10, 0, 15))
    frame(end_game, 110, 90, 530, 350, (170, 130, 190))
    write(frames, "End Game Menu", "Background", end_game)
    write(frames, "End Game Menu", "Button Default", panel(160, 24, (70, 40, 90), (210, 170, 230)))
    write(frames, "End Game Menu", "Button Press", panel(160, 24, (110, 60, 140), (240, 210, 250)))
    objectives = gradient(640, 480, (20, 40, 30), (0, 10, 5))
    frame(objectives, 110, 90, 530, 390, (130, 190, 150))
    write(frames, "Objectives Menu", "Background", objectives)
    for state, colour in (("Disabled", (90, 90, 90)), ("Incomplete", (200, 180, 40)), ("Completed", (50, 190, 60)),
                          ("Failed", (200, 40, 40))):
        write(frames, "Objectives", state, panel(16, 16, colour, (240, 240, 240)))
    for screen, action, colours in (("Save Game", "Save", ((20, 40, 60), (0, 10, 20), (120, 170, 200))),
                                    ("Load Game", "Load", ((20, 50, 40), (0, 15, 10), (120, 200, 160)))):
        top, bottom, edge = colours
        background = gradient(640, 480, top, bottom)
        # The list on the left, the picture and the times of the chosen
        # game on the right.
        frame(background, 50, 70, 370, 430, edge)
        frame(background, 390, 70, 590, 230, edge)
        write(frames, screen, "Background", background)
        for button in (action, "Delete", "Exit"):
            write(frames, screen, button + " Default", panel(120, 24, (40, 60, 110), (170, 190, 250)))
    make_mission_screens.draw(frames)


def main():
    data = pathlib.Path(data_folder())
    draw(os.path.join(data, "Interface", "Frames"))
    (data / "Credits.txt").write_bytes(("\r\n".join(CREDITS) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
