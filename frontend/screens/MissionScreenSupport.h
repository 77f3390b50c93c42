#pragma once
// What the screens every player passes together (briefing, debriefing)
// share: the game they were opened for answers their questions, so a host
// and its client in one process each keep their own.

class CControlLock;
class CLayerGame;
class CMissionDescription;
class CMissionFlow;
class CNetMessage;
class COrvaneSaveData;

namespace MissionScreen
{
// The game's own, else the one registered.
CMissionFlow* FindFlow(CLayerGame* game);
// The game's live state and its current mission; null when it has none.
COrvaneSaveData* FindLiveState(CLayerGame* game);
CMissionDescription* FindCurrentMission(CLayerGame* game);
// The local player's controls of the game (counted).
void LockControls(CLayerGame* game);
void UnlockControls(CLayerGame* game);
// The screen black at once (a fade to black run to its end).
void ShowBlackAtOnce();
// A network game with another machine runs.
bool IsNetworkGame(CLayerGame* game);
// Both session slots not ready.
void ClearReadyFlags(CLayerGame* game);
// On the host: every session slot in use is ready (without a session: the
// local player is).
bool AreAllPlayersReady(CLayerGame* game, bool localReady);
// Writes the message (no payload) into every player's host-to-player packet.
void SendToEveryPlayer(CLayerGame* game, CNetMessage& message);
// Writes the message (no payload) into the local player's player-to-host packet.
void SendToHost(CLayerGame* game, CNetMessage& message);
} // namespace MissionScreen
