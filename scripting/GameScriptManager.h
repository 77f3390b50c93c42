#pragma once
// CGameScriptManager: the contract between the game and a game-script
// process (a conversation, a camera tour) that takes over the flow of the
// game for a while. The game holds at most one, its active process, in the
// live game state, so a running process is saved with the game.
//
// The game starts it once (Start), steps it while it goes on (Update), skips
// it when the player asks or another process replaces it (Skip) and ends it
// with Finish, in which the process deletes itself; after Finish nothing
// refers to it.
//
// CGameScriptHost is the game object's side that processes call: it lives
// above this folder, so the game registers itself as the host.

#include "core/PersistentObject.h"

class CAIMessage;

class CGameScriptManager : public CPersistentObject
{
  DECLARE_PERSISTENT(CGameScriptManager)
public:
  virtual void Start() = 0;
  // False once the process is over.
  virtual bool Update(float seconds) = 0;
  virtual void Skip() = 0;
  virtual void Finish() = 0;
};

class CGameScriptHost
{
public:
  virtual ~CGameScriptHost() = default;
  // Ends the running process (skip, then finish) and starts the given one;
  // none only ends the running one. Takes the process over.
  virtual void ReplaceActiveProcess(CGameScriptManager* process) = 0;
  // Shows a dialog-script line on the dialog window of the player (-1: every
  // player); line -1 clears the window.
  virtual void SendProcessDialogLine(int script, int line, int teamMember, int portrait, int player) = 0;
  // Whether the game has a dialog window now (before the in-game interface
  // it has none), and whether it shows a line.
  virtual bool HasDialogWindow() = 0;
  virtual bool IsDialogWindowVisible() = 0;
  // Offers the message to every Active part of every layer.
  virtual void OfferToActiveParts(CAIMessage& message) = 0;
  // Whether a character of the current team has that team-member index.
  virtual bool IsActorOnTeam(int index) = 0;
  // The character-icon index of the roster member's head (-1 when the roster
  // has no such member).
  virtual int GetActorHeadIcon(int index) = 0;
};

void SetGameScriptHost(CGameScriptHost* host);
// Null when no game registered itself.
CGameScriptHost* GetGameScriptHost();
