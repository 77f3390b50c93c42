#pragma once
// The screens of one kind open now, each with the game it was opened for.
// A message reaches the screen of the game dispatching it: a host and its
// client may run in one process (the loopback session), each with its own.

#include "frontend/screens/MissionScreenSupport.h"

#include <algorithm>
#include <vector>

class CLayerGame;

template <class TScreen> class TOpenScreens
{
public:
  void Add(TScreen* screen, CLayerGame* game) { m_entries.push_back(SEntry{screen, game}); }
  void Remove(const TScreen* screen)
  {
    std::erase_if(m_entries, [screen](const SEntry& entry) { return entry.screen == screen; });
  }
  // The screen of that game opened last; null when it has none open.
  TScreen* Find(const CLayerGame* game) const
  {
    const auto found =
        std::find_if(m_entries.rbegin(), m_entries.rend(), [game](const SEntry& entry) { return entry.game == game; });
    return found != m_entries.rend() ? found->screen : nullptr;
  }

private:
  struct SEntry {
    TScreen* screen;
    CLayerGame* game;
  };
  std::vector<SEntry> m_entries;
};

// Until the screen closes (or, unclosed, is deleted): the screen is its
// game's open screen of its kind, and the game's controls are locked. A
// closed window is deleted later, maybe after its game: the hold lets go at
// the close, so that the deletion never reaches the game.
template <class TScreen> class TOpenScreenHold
{
public:
  TOpenScreenHold(TOpenScreens<TScreen>& screens, TScreen* screen, CLayerGame* game)
      : m_screens(screens), m_screen(screen), m_game(game)
  {
    m_screens.Add(screen, game);
    MissionScreen::LockControls(game);
  }
  ~TOpenScreenHold() { Release(); }
  TOpenScreenHold(const TOpenScreenHold&) = delete;
  TOpenScreenHold& operator=(const TOpenScreenHold&) = delete;

  // Once: the screen leaves the open ones and the controls are unlocked.
  void Release()
  {
    if (m_held) {
      m_held = false;
      m_screens.Remove(m_screen);
      MissionScreen::UnlockControls(m_game);
    }
  }

private:
  TOpenScreens<TScreen>& m_screens;
  TScreen* m_screen;
  CLayerGame* m_game;
  bool m_held = true;
};
