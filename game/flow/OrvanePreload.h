#pragma once
// The start-up preload, as one role of the game object: twenty-five steps in
// a fixed order (fonts, loading screen, missions, character lists, movies,
// interface graphics, the live state, the character tables, the layer game's
// preload, game cursors, minimap frames, the character definitions, the
// vision cursor, a new game's state, the pause indicator, the category
// masks, the default cursor and the difficulty among them), and what they
// load that the game shows later: the loading picture, the pause indicator
// and the vision cursor's entry. COrvane owns it and runs it from its
// Preload; the steps drive the game through COrvane's public side.

#include <memory>

class CFrame;
class COrvane;
class CSequence;

class COrvanePreload
{
public:
  explicit COrvanePreload(COrvane& game) : m_game(game) {}
  COrvanePreload(const COrvanePreload&) = delete;
  COrvanePreload& operator=(const COrvanePreload&) = delete;
  ~COrvanePreload();

  // Every step in its order, each in a section of the file access log named
  // after it, so a log shows where a start-up stopped.
  void Run();

  // The picture shown while the game loads; null when it could not be read.
  CFrame* GetLoadingFrame() const { return m_loadingFrame.get(); }
  // The sequence "Pause Indicator"; null without one.
  CSequence* GetPauseIndicator() const { return m_pauseIndicator; }
  // The game cursor "Vision Cursor" (0 without one); -1 before the preload.
  int GetVisionCursorIndex() const { return m_visionCursorIndex; }
  // Games built without the start-up (tests, tools) set it themselves.
  void SetVisionCursorIndex(int index) { m_visionCursorIndex = index; }

private:
  void PreloadFonts();
  void PreloadLoadingScreen();
  void PreloadMissionDescriptions();
  void PreloadCharacterLists();
  void PreloadProcessTypes();
  void PreloadMovies();
  void PreloadInterfaceGraphics();
  void PreloadLiveGameState();
  void PreloadQuellorBackgrounds();
  void PreloadCharacterTables();
  void PreloadLayerGame();
  void PreloadGameCursors();
  void PreloadCustomRules();
  void PreloadMinimapFrames();
  void PreloadCharacterDefinitions();
  void PreloadVisionCursor();
  void PreloadNewGameState();
  void PreloadMenuBackground();
  void PreloadPauseIndicator();
  void PreloadCategoryMasks();
  void PreloadDefaultCursor();
  void PreloadDifficulty();
  void PreloadLoadingDone();
  void PreloadInterfaceScreen();
  void PreloadMainMenu();

  COrvane& m_game;
  std::unique_ptr<CFrame> m_loadingFrame;
  CSequence* m_pauseIndicator = nullptr;
  int m_visionCursorIndex = -1;
};
