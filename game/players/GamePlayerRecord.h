#pragma once
// CGamePlayerRecord: one player's input and order state beside the player's
// view record: the click trackers of the three command buttons, the cursor
// and scrolling, the caches of the last values sent to the player (a writer
// sends only a change, so each cache starts at a value no first send
// repeats), pending requests and queued chat lines.

#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "game/players/ChatLineQueue.h"
#include "ui/ClickTracker.h"

#include <cstdint>
#include <vector>

class CLayer;
class CLayerPart;

// A plain record: the game's input processing and the message writers read
// and write it directly.
struct CGamePlayerRecord {
  static constexpr int kStartCursorX = 320;
  static constexpr int kStartCursorY = 240;

  CClickTracker clickTrackers[3];
  SFloatPair scrollVelocity{0, 0};
  int inputState = 0;
  int cursorX = kStartCursorX;
  int cursorY = kStartCursorY;
  int inputButtons = 0;
  int scrollDirection = 0;
  int lastScrollDirectionSent = 0;
  int inputMode = 0;
  int visionState = 0;
  // The hovered team-bar slot (-1 none), as the player's interface sent it.
  int hoverState = -1;
  // The squad member the player's cursor is over (-1 none), as the player
  // was last told.
  int hoveredMember = -1;
  int lastHoveredTeamBarSlotSent = -1;
  int lastCursorIndexSent = -1;
  CRefString lastCursorNameSent;
  int selectedItem = -1;
  // The item definition the host last focused the player's inventory bar on
  // (-1 none).
  int inventoryFocus = -1;
  std::uint8_t inputFlag = 0;
  std::uint8_t jumpToEventRequest = 0;
  std::uint8_t viewJumpRequest = 0;
  int viewJumpX = 0;
  int viewJumpY = 0;
  CLayer* viewJumpMap = nullptr;
  int lastSelectionRect[4] = {0, 0, 0, 0};
  std::vector<CLayerPart*> candidateParts;
  // A selection drag of command button 1 runs, and the selection it started
  // from (Ctrl inverts against it; an empty rectangle goes back to it).
  bool dragInProgress = false;
  // The part last under the player's cursor, for telling the hover handler
  // of a new one; only ever compared, never used.
  const CLayerPart* lastHoveredPart = nullptr;
  std::vector<CLayerPart*> selectionAtDragStart;
  std::uint8_t lastTeamBarFlagsSent[2] = {255, 255};
  // The map whose minimap markers the player was sent last; -1 after they
  // changed.
  int minimapMarkersSentLayer = -1;
  // Lines received in chat messages, for the host's relay.
  CChatLineQueue chatLines;
};
