#pragma once
// What the start netgame screen asks of the game object above it: hosting a
// new network game or joining a listed one, after which the game flow opens
// the lobby in the screen's place. The screen asks the game it was opened
// for (a host and a client may share one process) through CGameHooks; a
// game that registered no starter starts nothing.

class CJWindow;
struct SDiscoveredSession;

class CNetGameStarter
{
public:
  virtual ~CNetGameStarter() = default;
  // Without a session hosts a game of that name, else joins the session; on
  // success the flow's network start has run with the window. False when
  // either failed.
  virtual bool HostOrJoinNetGame(CJWindow* window, const SDiscoveredSession* session, const char* playerName,
                                 const char* sessionName) = 0;
  // The game plays on the network session from now on (until the game ends):
  // the main menu asks for it before it opens the start screen.
  virtual void PrepareNetworkSession() {}
};
