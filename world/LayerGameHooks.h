#pragma once
// SLayerGameHooks: what the layer game asks of the model folders above it
// (entities/, ai/, scripting/) without including them. Each hook is set
// before main by the file that owns the class it reaches (the list of them,
// with their setters: tests/game/UpwardHooksTest.cpp); a hook nobody set
// does nothing, as in a program of world/ alone, which has none of those
// classes.

class CEntityBase;
class CGameContext;
class CGameScriptManager;
class CLayerPart;
class CNetPacket;

// The short-lived entity of an effect: the model played once, then deleted.
struct STemporaryEntity {
  int model = 0;
  float x = 0.0f;
  float y = 0.0f;
  int height = 0;
  float facing = 0.0f;
  CLayerPart* creator = nullptr;
};

struct SLayerGameHooks {
  // Makes the entity that plays the model's "Idle" once and then deletes
  // itself, not yet on a layer (entities/EntityAnimated.cpp).
  CEntityBase* (*makeTemporaryEntity)(const STemporaryEntity& entity) = nullptr;
  // The host-to-player messages of the entity kinds, in the one order both
  // machines register them: the animated entity's and the line's come before
  // the layer view's, the walking overlay's after the lightning's
  // (entities/LayerGameEntityHooks.cpp).
  void (*registerAnimatedEntityMessages)(CNetPacket& hostToPlayer) = nullptr;
  void (*registerOverlayMessages)(CNetPacket& hostToPlayer) = nullptr;
  // A debug player starts the player-control AI it carries
  // (ai/control/PlayerControlAI.cpp).
  void (*startPlayerControl)(CLayerPart* character) = nullptr;
  // A part placed at a spawn point runs the spawn point's AI
  // (scripting/triggers/SpawnPointAI.cpp).
  void (*spawnAt)(CLayerPart* spawnPoint, CLayerPart* part) = nullptr;
  // The process a game without a process of its own is handed ends at once
  // (scripting/screenplay/GameScriptManager.cpp).
  void (*finishProcess)(CGameScriptManager* process, CGameContext* game) = nullptr;
};

SLayerGameHooks& GetLayerGameHooks();
