#!/usr/bin/env python3
"""Draws the pictures of the two network screens into data/Interface/Frames/,
where the game names them in its interface frame table as "<folder>/<name>":

  Start Netgame Menu/Background       640 x 480
  Start Netgame Menu/<button> Default 100 x 24: Join, Create, Refresh,
                                      Cancel, IPX, TCP
  Net Lobby/Background                640 x 480
  Net Lobby/Player List Background    200 x 110
  Net Lobby/Mission List Window       380 x 110
  Net Lobby/Mission Description Window 380 x 80
  Net Lobby/Chat Window Background    600 x 150
  Net Lobby/Chat Input Background     600 x 36
  Net Lobby/<button> Default          100 x 24: Start, Exit; Send 80 x 24

The screens' layout (tools/make_menus.py) places them. Every run writes the
same bytes. Usage: tools/make_net_screens.py [data folder]   (default: data/
beside tools/)
"""

import os
import pathlib

from data_folder import data_folder
from make_mission_screens import frame, gradient, panel, write

BUTTON = ((40, 60, 130), (170, 190, 250))
WINDOW = ((20, 30, 60), (120, 150, 220))


def draw(frames):
    start = gradient(640, 480, (10, 25, 55), (0, 5, 20))
    frame(start, 40, 40, 600, 440, (90, 120, 200))
    write(frames, "Start Netgame Menu", "Background", start)
    for button in ("Join", "Create", "Refresh", "Cancel", "IPX", "TCP"):
        write(frames, "Start Netgame Menu", button + " Default", panel(100, 24, *BUTTON))
    write(frames, "Net Lobby", "Background", gradient(640, 480, (15, 20, 45), (0, 0, 12)))
    write(frames, "Net Lobby", "Player List Background", panel(200, 110, *WINDOW))
    write(frames, "Net Lobby", "Mission List Window", panel(380, 110, *WINDOW))
    write(frames, "Net Lobby", "Mission Description Window", panel(380, 80, *WINDOW))
    write(frames, "Net Lobby", "Chat Window Background", panel(600, 150, *WINDOW))
    write(frames, "Net Lobby", "Chat Input Background", panel(600, 36, *WINDOW))
    for button in ("Start", "Exit"):
        write(frames, "Net Lobby", button + " Default", panel(100, 24, *BUTTON))
    write(frames, "Net Lobby", "Send Default", panel(80, 24, *BUTTON))


def main():
    data = pathlib.Path(data_folder())
    draw(os.path.join(data, "Interface", "Frames"))


if __name__ == "__main__":
    main()
