#pragma once
// CRunningGame: what the kernel's own services ask of the layer game that
// runs them: a map being read hands it the keys no property took, a layer
// reports changed part flags and terrain to the other players through it,
// the view message draws into its active layer, and the player view table
// has it register the message types on a new record's packets. The layer
// game implements it and registers, at start-up, where the running one is
// found (the game whose messages are being dispatched, else the
// application); the kernel alone (tools, its own tests) runs without one.

class CLayer;
class CLayerPart;
class CNetPacket;
class CNetSession;
class CTextObjectFile;

class CRunningGame
{
public:
  virtual ~CRunningGame() = default;

  virtual CLayer* GetActiveLayer() = 0;
  // A map key no property took; true when the game consumed it.
  virtual bool HandleCustomMapKey(CLayer* layer, const char* key, const char* value, CTextObjectFile& file) = 0;
  // The layer's flag and terrain reports to every other player.
  virtual void SendPartFlags(CLayerPart* part) = 0;
  virtual void SendTerrainRect(CLayerPart* part) = 0;
  // The message types on a new record's packets, in their fixed order.
  virtual void RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost) = 0;
  // Null while the game has no session.
  virtual CNetSession* GetNetSession() = 0;
};

using RunningGameSource = CRunningGame* (*)();
void SetRunningGameSource(RunningGameSource source);
RunningGameSource GetRunningGameSource();
// The game running now; null when none runs or none registered its source.
CRunningGame* GetRunningGame();
