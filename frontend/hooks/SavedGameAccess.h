#pragma once
// What the save and load screens ask of the game object above them: save,
// load and delete a saved game's files, the short status line, whether the
// playfield is shown and updated, and the view of the local player drawn
// without the interface (the save's thumbnail). The game object implements
// it and registers itself; without one the screens save, load and delete
// nothing.

#include <memory>

class CFrame;

class CSavedGameAccess
{
public:
  virtual ~CSavedGameAccess() = default;
  // Not a quick save; the thumbnail may be null.
  virtual bool SaveGameFromScreen(const char* name, const char* label, const CFrame* thumbnail) = 0;
  // The folder is the one the list of saved games was read from.
  virtual bool LoadSavedGame(const char* folder, const char* name) = 0;
  virtual bool DeleteSavedGame(const char* folder, const char* name) = 0;
  virtual void ShowSavingStatus(const char* text, float seconds) = 0;
  // While cleared the playfield is neither drawn nor played.
  virtual void SetPlayfieldShown(bool shown) = 0;
  // The local player's view at the screen's depth; null when it views no map.
  virtual std::unique_ptr<CFrame> DrawPlayerView() = 0;
};

void SetSavedGameAccess(CSavedGameAccess* access);
// Null when no game registered one.
CSavedGameAccess* GetSavedGameAccess();
