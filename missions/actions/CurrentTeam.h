#pragma once
// The current team of the game a map or part runs in, for the game's
// actions: the live state's team list in its order; empty when the map
// belongs to no game or the game keeps no live state.

#include <vector>

class CLayer;
class CLayerPart;
class COrvaneSaveData;

COrvaneSaveData* FindLiveState(const CLayer* layer, const CLayerPart* part);
std::vector<CLayerPart*> GetCurrentTeamOf(const CLayer* layer, const CLayerPart* part);
