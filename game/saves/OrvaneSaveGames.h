#pragma once
// Saved games, as one role of the game object: writing and reading the files
// of a save, the names and labels of the automatic saves, the quick save and
// quick load, the save keys, and the save and load screens' side (the saved
// game access the front end reaches). COrvane owns it; it drives the game
// through COrvane's public side (the layers' writing and reading, the flow).

#include "frontend/hooks/SavedGameAccess.h"
#include "platform/KeyCodes.h"

#include <memory>
#include <string>

class CFrame;
class CJWindow;
class COrvane;
class CTextObjectFile;

class COrvaneSaveGames : public CSavedGameAccess
{
public:
  // The keys of the save screen, the load screen, the quick save and the
  // quick load.
  static constexpr int kSaveScreenKey = KeyCharacter::F9;
  static constexpr int kLoadScreenKey = KeyCharacter::F10;
  static constexpr int kQuickSaveKey = KeyCharacter::F11;
  static constexpr int kQuickLoadKey = KeyCharacter::F12;

  explicit COrvaneSaveGames(COrvane& game) : m_game(game) {}
  COrvaneSaveGames(const COrvaneSaveGames&) = delete;
  COrvaneSaveGames& operator=(const COrvaneSaveGames&) = delete;

  // Writes the save N: "Save Game/N.sav" (the maps, the player characters
  // and the live state as object text with references, compressed), then
  // "Save Game/N.DSC" with the label (control characters removed) and, with
  // a frame, the thumbnail "Save Game/N.<frame extension>". Each file is
  // written beside its target and renamed over it; false on any failure
  // (a name that is not a plain file name, the body, compression, folder or
  // space), which leaves the previous save of that name whole.
  bool SaveGameFile(const char* name, const char* label, bool quick, const CFrame* thumbnail);
  // Restores the save N of the folder its list came from ("Save Game", or
  // the list's fallback "Cache/Save Game"; no other). Everything that can be
  // checked before play is left (the name, the description, the game
  // file's header, lengths and stream, the body's first lines, the mission)
  // answers false with the running game untouched; a body that fails to
  // read after that leaves the game out of play with a message, never half
  // loaded. A game saved in play goes on in play, every player told the
  // team, selections, health and inventory focus; one saved between
  // missions continues the game flow at its between-missions step (9); an
  // old save ("Version" below 2) restarts its mission.
  bool LoadGameFile(const char* name, const char* folder = "Save Game");
  // Deletes the save's game file, description and thumbnail; false for a
  // name that is not a plain file name or another folder.
  bool DeleteSaveFiles(const char* name, const char* folder = "Save Game");
  // The automatic save's label for the kind ("Quick" or "Start") and the
  // current mission.
  std::string MakeAutoSaveLabel(const char* kind);
  // The name for the save made when a mission starts: the between-missions
  // save with that label (its files are replaced by the new save once that
  // is complete), else the next free name.
  std::string FindSaveSlotFor(const char* label);
  // Player 0's view drawn, scaled to the save screen's "Image Width" (the
  // height keeping the view's proportions), at the screen depth; null
  // without a viewed map or an image width.
  std::unique_ptr<CFrame> MakeSaveThumbnail();
  // The quick save "QuickSave", labelled "Quick -- Mission NN: <name>" and
  // with the thumbnail; the status text says "Game Saving...", or that the
  // game could not be saved (false).
  bool QuickSave();
  // Loads "QuickSave"; when that fails the status text says "No Quicksave"
  // for 5 seconds (false).
  bool QuickLoad();
  // A save key's operation in a game where saving is allowed.
  void RunSaveKey(int key);
  // A network host's answer to one of those keys: its refusal as the status
  // text for 5 seconds (nothing for another key).
  void RefuseSaveKey(int keyCode);
  // The save and load screens opened over the game by their keys
  // (saves/OrvaneSaveScreens.cpp).
  void ShowSaveGameScreen();
  void ShowLoadGameScreen();

  // --- The save and load screens' side (saves/OrvaneSaveScreens.cpp) ---
  bool SaveGameFromScreen(const char* name, const char* label, const CFrame* thumbnail) override;
  bool LoadSavedGame(const char* folder, const char* name) override;
  bool DeleteSavedGame(const char* folder, const char* name) override;
  void ShowSavingStatus(const char* text, float seconds) override;
  void SetPlayfieldShown(bool shown) override;
  std::unique_ptr<CFrame> DrawPlayerView() override;

private:
  // The mission of that "Mission Name" restarted with the live state's
  // "Initial Team": the session ended, the team rebuilt, the objectives
  // cleared, and the flow at its between-missions step. False for a name
  // the mission table does not hold.
  bool RestartMissionByName(const char* missionName);
  // Player 0's whole view drawn at the screen depth; null without a viewed
  // map.
  std::unique_ptr<CFrame> DrawWholePlayerView();
  bool WriteSaveFiles(const char* name, const char* label, bool quick, const CFrame* thumbnail);
  void ResumeLoadedPlay();
  // One line on screen and in the log: the save and why it was not loaded.
  void RefuseLoad(const char* name, const std::string& reason);
  // What of the loaded game breaks its rules (a part outside its map, a team
  // slot naming nobody); empty when nothing does.
  std::string FindLoadedStateDamage();
  // The running game written as a save in memory, ready to read back; null
  // when no map is loaded.
  std::unique_ptr<CTextObjectFile> SnapshotRunningGame();
  // After a refused load: the snapshot read back, in play again when it was.
  void RestoreRunningGame(std::unique_ptr<CTextObjectFile> snapshot, bool wasInPlay);
  void MakeMissionCurrent(int missionIndex);
  // A new empty frame window in front of the root window for the flow's
  // next screen to replace; null without a root window.
  static CJWindow* OpenFlowWindow();

  COrvane& m_game;
};
