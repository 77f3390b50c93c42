#pragma once
// CGameScriptManager: the abstract base of the game's processes (screenplays,
// camera tours). The game holds at most one active process in its live state,
// starts it, steps it every frame, skips it on the player's request and
// finishes it; Finish is the last call a process gets and deletes it. The
// game hands the process its context before it starts it or, for a process
// read from a saved game, before its AfterLoad.

#include "core/PersistentObject.h"

class CGameContext;

class CGameScriptManager : public CPersistentObject
{
  DECLARE_PERSISTENT(CGameScriptManager)
public:
  // Once, when the process becomes the active process.
  virtual void Start() = 0;
  // Every game step while the process is active; false once it is done.
  virtual bool Update(float seconds) = 0;
  // The player skipped it, or another process replaces it.
  virtual void Skip() = 0;
  // The last call; the process deletes itself here.
  virtual void Finish() = 0;

  // The game the process runs in; null until one is given (then the
  // process changes nothing outside itself).
  CGameContext* GetGameContext() const { return m_context; }
  void SetGameContext(CGameContext* context) { m_context = context; }

private:
  CGameContext* m_context = nullptr;
};
