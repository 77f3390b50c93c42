#pragma once
// CShuffledSeriesAction: a series whose children are shuffled (with the shared
// random generator) whenever a call begins at the first child. The shuffled
// order is the order of the list itself, so it is saved with the action.

#include "scripting/actions/logic/SeriesAction.h"

class CShuffledSeriesAction : public CSeriesAction
{
  DECLARE_PERSISTENT(CShuffledSeriesAction)
public:
  // Swaps every position with one drawn from all positions.
  void OnRewind() override;
};
