#pragma once
// Who holds an item among the roster, as the team selection counts it: a
// character holds an item when one of its starting items is the same
// discovered item, both followed through their replacements as far as they
// are discovered. An item that is not discovered has no discovered form, so
// nobody holds it.

#include <vector>

class COrvaneSaveData;

bool DoesMemberHoldItem(const COrvaneSaveData& state, int rosterIndex, int definition);
// Some member of the team (roster indices) holds it.
bool DoesTeamHoldItem(const COrvaneSaveData& state, const std::vector<int>& team, int definition);
