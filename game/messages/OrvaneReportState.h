#pragma once
// SOrvaneReportState: what the host last reported to this machine's player
// and the interface shows: selection box, inventory strip, team-bar flags,
// preloaded members, mission clock, pause, minimap markers, button states
// and the received text lines. Each game object holds one (a host and a
// client may run in one process).
//
// The inventory bar and the team bar are handed their values as they
// arrive and keep their own; the overlays, the pause, the mission clock and
// the minimap read theirs here.

#include "game/messages/HostReportHandler.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct SOrvaneReportState {
  // The cursor the host chose (-1 none) and its name.
  int cursorIndex = -1;
  std::string cursorName;
  // The drag rectangle and whether it is shown.
  int selectionBox[4] = {0, 0, 0, 0};
  bool selectionBoxShown = false;
  // The inventory strip, its chosen definition (-1 none), whether it is the
  // whole strip (true) or a new selection in it, and whether it is enabled.
  std::vector<SInventoryEntry> inventory;
  int inventorySelected = -1;
  bool inventoryShown = false;
  bool inventoryEnabled = true;
  // Team-bar bits: selected members and the member whose voice answers.
  int teamBarSelected = 0;
  int teamBarVoice = 0;
  float displayedMissionTime = 0.0f;
  bool pausedByHost = false;
  std::vector<std::uint8_t> minimapMarkers;
  // The button box's move state (kind) and its mixed flag.
  int buttonKind = -1;
  bool buttonMixed = false;
  // Received text lines, oldest first, and who takes them each step.
  std::deque<std::string> textLines;
  std::function<void(const char*)> lineHandler;
};
