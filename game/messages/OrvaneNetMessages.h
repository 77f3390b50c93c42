#pragma once
// The network messages' game side, as one role of the game object: what the
// host last reported to this machine's player (SOrvaneReportState, which the
// host reports' handler fills and the in-game windows read), the received
// text lines handed to the interface each step, the host's relay of the
// players' chat lines, and the host's reports to each player's team bar and
// button box. The host reports' handler (messages/OrvaneReportMessages.cpp),
// the update step, the selection and the live state's report sender call
// it; COrvane owns it and keeps the registration of the message types.

#include "game/messages/OrvaneReportState.h"

#include <cstdint>
#include <functional>

class COrvane;

class COrvaneNetMessages
{
public:
  explicit COrvaneNetMessages(COrvane& game) : m_game(game) {}
  COrvaneNetMessages(const COrvaneNetMessages&) = delete;
  COrvaneNetMessages& operator=(const COrvaneNetMessages&) = delete;

  // What the host last reported to this machine's player.
  SOrvaneReportState& GetReportState() { return m_reportState; }
  const SOrvaneReportState& GetReportState() const { return m_reportState; }

  // The host: the chat lines the player sent since the last step go to every
  // player as "name: text", in order.
  void RelayChatLines(int player);
  // Nothing when the player's session slot is not in use; the name and the
  // text are only ever copied, never used as a format.
  void BroadcastChatLine(const char* text, int player);
  // Received text lines are kept until the next step hands them, oldest
  // first, to the line handler; without a handler they are dropped then.
  void QueueTextLine(const char* text);
  void SetTextLineHandler(std::function<void(const char*)> handler);
  void DeliverTextLines();
  // The live state's info text (its macros expanded) on the dialog window
  // for 2.5 seconds more; null or empty lets the window close. The text is
  // never used as a format.
  void SetInfoText(const char* text, int icon);

  // The player's team bar: selected and voice bits (-1 every player), sent
  // only when they changed.
  void SendTeamBarFlags(std::uint8_t selected, std::uint8_t voice, int player);
  // What the live state last decided for the player's team bar, sent.
  void ForwardTeamBarFlags(int player);
  // A member's health on the players' team bars (the roster id, -1 every player).
  void SendMemberDamage(int memberId, float fraction, bool show, int player);
  // The common move state of the player's selected walkers, and whether
  // they differ, to the player's button box (-1 every player); nothing
  // without a walker selected.
  void RefreshMoveStateDisplay(int player);

private:
  COrvane& m_game;
  SOrvaneReportState m_reportState;
};
