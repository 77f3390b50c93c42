#pragma once
// Which of a game's objects answers each of the front end's hooks. A game
// registers its objects when it starts and clears them when it goes; an
// entry it has no object for stays null. The screens opened for one game
// (a host and a client may share one process) ask for that game's objects
// with Find; the windows over play, which only the running game shows, ask
// for the hook's current object (GetInGameCommands() and the like), which
// the game registered last sets.

class CControlLock;
class CInGameCommands;
class CInfoBarGame;
class CLayerGame;
class CMainMenuGame;
class CMissionFlow;
class CNetGameStarter;

struct SGameHooks {
  CInGameCommands* inGameCommands = nullptr;
  CMissionFlow* missionFlow = nullptr;
  CInfoBarGame* infoBarGame = nullptr;
  CMainMenuGame* mainMenuGame = nullptr;
  CNetGameStarter* netGameStarter = nullptr;
  CControlLock* controlLock = nullptr;
};

class CGameHooks
{
public:
  // The game's objects replace any it registered before and become the
  // hooks' current ones.
  static void Register(const CLayerGame* game, const SGameHooks& hooks);
  // Forgets the game's objects; a hook whose current object is still one of
  // them is cleared (a newer game may have taken it since).
  static void Clear(const CLayerGame* game);
  // The game's objects; all null for a game that registered none.
  static SGameHooks Find(const CLayerGame* game);
  // The game's object, else the hook's current one (a game that registered
  // none, or none given); null when neither is.
  static CInGameCommands* FindInGameCommands(const CLayerGame* game);
  static CMissionFlow* FindMissionFlow(const CLayerGame* game);
  static CControlLock* FindControlLock(const CLayerGame* game);
};
