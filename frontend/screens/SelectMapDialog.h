#pragma once
// CSelectMapDialog: the map chooser that starts a new game directly on the
// chosen map, with a team of the first roster entries (at most six).

#include "ui/JFileDialog.h"

#include <vector>

class CInterfaceWindows;

class CSelectMapDialog : public CJFileDialog
{
public:
  static constexpr int kMaxTeamSize = 6;
  static constexpr const char* kSpawnPoint = "Tavrel Spawn Point";

  // The game stays paused while it is open.
  CSelectMapDialog(CJWindow* parent, const CFileSearchSpec& spec);
  ~CSelectMapDialog() override;

  // With a name: nothing comes back when the dialog closes, and the new
  // game starts on the map. The dialog closes in every case.
  void OnFileChosen(const char* name) override;

  // The roster indices 0 to n - 1 of the first n of that many entries.
  static std::vector<int> ChooseTeam(int rosterCount);

private:
  CInterfaceWindows* m_pausedGame;
};
