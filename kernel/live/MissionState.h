#pragma once
// IMissionState: the state of the campaign and its mission that the game's
// processes read and change: which banter screenplays were played already.

class IMissionState
{
public:
  virtual ~IMissionState() = default;

  // The "banter used" flag of entry i of the rules' banter list; a negative
  // index or one past the bound reads false and changes nothing.
  virtual bool IsBanterUsed(int index) = 0;
  virtual void SetBanterUsed(int index) = 0;
};
