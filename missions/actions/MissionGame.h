#pragma once
// The game a mission action works on: the context of its layer (or part),
// else the game whose step or packet is running, since objective and win
// actions may run without a layer.

class CGameContext;
class CLayer;
class CLayerPart;
class COrvaneSaveData;

CGameContext* FindMissionGame(CLayer* layer, CLayerPart* part);
// That game's live state; null without a game or when it keeps none.
COrvaneSaveData* FindMissionState(CLayer* layer, CLayerPart* part);
