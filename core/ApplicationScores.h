#pragma once
// The high-score table as the application owns it: made and read at
// start-up, deleted at shutdown. The missions subsystem implements it and
// registers its factory; a program linked without it keeps no scores.

class CApplicationScores
{
public:
  virtual ~CApplicationScores() = default;
  // True when the entries come from the file; otherwise the defaults stand.
  virtual bool Load() = 0;
};

using ScoresFactory = CApplicationScores* (*)(const char* fileName, int entryCount);
void SetScoresFactory(ScoresFactory factory);
ScoresFactory GetScoresFactory();
// A new table from the registered factory; null when there is none.
CApplicationScores* CreateApplicationScores(const char* fileName, int entryCount);
