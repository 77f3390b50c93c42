#pragma once
// INetGameHandler: what the game's own network messages ask of the game
// that received them. The messages sit below the game's folders; the game
// sets the one handler at start-up, and the handler serves whichever game is
// dispatching the packet (one process may run a host and a client).

#include <cstdint>

class INetGameHandler
{
public:
  virtual ~INetGameHandler() = default;

  // A line for the receiving player's objectives list; the list is emptied
  // first when clearFirst is set.
  virtual void AddObjectiveLine(const char* text, int state, int displayState, bool required, bool clearFirst) = 0;
  // A text for the receiving player's root window with its mode.
  virtual void PassMenuText(const char* text, bool mode) = 0;
  // On the host: the player asked for its objectives.
  virtual void SendObjectivesTo(int player) = 0;
  // On the host: the player is done with the screen all players pass together.
  virtual void MarkPlayerReady(int player) = 0;
  // On the host: the player's ready flag as the player reported it.
  virtual void SetPlayerReadyFlag(int player, bool ready) = 0;
  // On a client: the host asks whether this player is ready.
  virtual void AnswerReadyQuery() = 0;
};

// Null until the game sets it; messages arriving without one are read and dropped.
void SetNetGameHandler(INetGameHandler* handler);
INetGameHandler* GetNetGameHandler();
