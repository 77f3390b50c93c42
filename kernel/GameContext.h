#pragma once
// CGameContext: what the parts of a map, their AIs, actions and behaviours
// and the game's processes may ask of the running game. The layer game
// implements it; a layer holds the context it runs in (set when the layer
// joins a game), so a part reaches the game through its layer and a test
// runs an AI on a layer with a context of its own and no game at all.
// Only what those users need belongs here; the rest of the game stays
// behind it.

#include <cstdint>
#include <vector>

class CAIMessage;
class CControlMapper;
class CGameScriptManager;
class CJWindow;
class CLayer;
class CLayerPart;
class CLiveState;
class CNetPacket;
struct SFloatPair;

class CGameContext
{
public:
  // The view frame's size when there is no screen (tools, tests).
  static constexpr int kDefaultViewWidth = 640;
  static constexpr int kDefaultViewHeight = 480;
  // The way-point spacing of a layer of no game.
  static constexpr float kWayPointSpacing = 20.0f;

  // The tuning a layer builds its way-point map with: offset of the first
  // ring, spacing between way points, connect distance, band width of the
  // rings and step between them.
  struct SWayPointTuning {
    float firstOffset;
    float spacing;
    float connectDistance;
    float offsetRange;
    float offsetStep;
  };

  virtual ~CGameContext() = default;

  virtual SWayPointTuning GetWayPointTuning() = 0;

  // --- Categories (bit masks of the category list; 0 when unknown) ---
  virtual std::uint32_t GetPlayerCategoryMask() const = 0;
  virtual std::uint32_t GetEnemyCategoryMask() const = 0;
  // The squad's members: their beams pass through each other.
  virtual std::uint32_t GetTeamMemberCategoryMask() const = 0;
  // Dead bodies: the minimap leaves them out, patrols notice them.
  virtual std::uint32_t GetDeadBodiesCategoryMask() const = 0;
  // A stunned character carries it while it lies on the ground.
  virtual std::uint32_t GetImmuneToPsycheDisplacementCategoryMask() const = 0;
  // The parts whose footsteps the enemies hear.
  virtual std::uint32_t GetSelectableCategoryMask() const = 0;

  // --- Noise and difficulty ---
  // How loud a squad member's footsteps are in a move state, as a factor.
  virtual float GetMoveNoiseModifier(int moveState) const = 0;
  // How far a footstep on the surface type carries, in pixels.
  virtual float GetSurfaceMaxDistance(int surfaceType) const = 0;
  // 1 (easiest) to 3.
  virtual int GetDifficulty() = 0;

  // --- Clock, pause and the game's live state ---
  // The game clock in seconds.
  virtual double GetClockTime() const = 0;
  virtual void PauseGame() = 0;
  virtual void ResumeGame() = 0;
  // The game's live state, which a saved game holds: the model asks it by
  // role (kernel/live/LiveState.h); null when the game keeps none.
  virtual CLiveState* GetSaveData() = 0;

  // --- Players, team and selection ---
  virtual CLayerPart* GetFirstPlayerCharacter() = 0;
  virtual CControlMapper* GetControlMapper(int index) = 0;
  // The command button a mouse button means under the control scheme.
  virtual int MapMouseButton(int button) = 0;
  // As a click with those keys would select the member for the player.
  virtual void SelectTeamMember(CLayerPart* member, bool add, bool shift, bool ctrl, bool doubleClick, int player) = 0;
  // Offers the message to every Active part of every layer.
  virtual void SetFlaggedPartsValue(CAIMessage& message) = 0;
  // The packet the host sends to the player; null when there is none.
  virtual CNetPacket* GetPacketToPlayer(int player) = 0;

  // --- Layers, views and maps ---
  virtual CLayer* GetActiveLayer() = 0;
  virtual CLayer* GetPlayerLayer(int player) = 0;
  // Player -1 is every player.
  virtual void SetPlayerLayer(CLayer* layer, int player) = 0;
  virtual CLayer* FindLayerByFileName(const char* name) = 0;
  // -1 when the layer is not the game's.
  virtual int GetLayerIndex(CLayer* layer) const = 0;
  virtual CLayer* GetLayerAt(int index) = 0;
  // The indices GetLayerAt answers for run from 0 to below this; a layer
  // taken out leaves its slot empty.
  virtual int GetLayerSlotCount() const = 0;
  // Mode 0 jumps, modes 1 and 2 scroll; player -1 is every player.
  virtual void SetViewCenter(float x, float y, int mode, int player) = 0;
  // The view frame's size; 0 when there is no view frame (a caller that
  // needs a size takes the default size below).
  virtual int GetViewWidth() const = 0;
  virtual int GetViewHeight() const = 0;
  virtual bool MapFileExists(const char* name) = 0;
  virtual void PlaceAtSpawnPointOnPartLayer(CLayerPart* part, const char* spawnName, const SFloatPair* offset) = 0;
  // The next step asks for the death window.
  virtual void RequestRestartMap() = 0;

  // --- Parts the game tracks ---
  virtual void AddPartToLayer(CLayerPart* part, CLayer* layer) = 0;
  virtual void RemovePartFromLayer(CLayerPart* part, CLayer* layer) = 0;
  virtual void MovePartToLayer(CLayerPart* part, CLayer* layer) = 0;
  // The game's hooks on its parts (it records dead mission objects, for one).
  virtual void OnPartAddedToLayer(CLayerPart* part) = 0;
  virtual void OnPartRemovedFromLayer(CLayerPart* part) = 0;
  virtual void OnPartDied(CLayerPart* part) = 0;
  virtual void AddMinimapPoint(const SFloatPair& point, CLayer* layer) = 0;
  virtual void RemoveMinimapPoint(const SFloatPair& point, CLayer* layer) = 0;

  // --- Effects, sounds and messages ---
  virtual CLayerPart* SpawnModelAtPart(CLayer* layer, int model, CLayerPart* part, CLayerPart* creator, bool withSound,
                                       float facing) = 0;
  virtual CLayerPart* CreateTemporaryEntity(CLayer* layer, int model, float x, float y, int height, bool withSound,
                                            float facing, CLayerPart* creator) = 0;
  virtual CLayerPart* SpawnModelAt(CLayer* layer, int model, const SFloatPair& point, int height, bool withSound,
                                   float facing) = 0;
  // A sound of the game's sound list at a map point, to every player.
  virtual void SendLayerSound(CLayer* layer, int soundIndex, const SFloatPair& point, int mode) = 0;
  // Into the on-screen message list.
  virtual void AddMessageLine(const char* text, int displayMethod, float width) = 0;
  // A line for the player, shown the game's way.
  virtual void PrintMessage(const char* text) = 0;

  // --- Dialog and processes ---
  // Player -1 is every player; line -1 clears the dialog window.
  virtual void SendDialogLine(int script, int line, int member, int portrait, int player) = 0;
  virtual void SendOmnivexTextToPlayer(const char* text, int player) = 0;
  // Makes the parts the player's selection (player -1: every player's); an
  // empty list clears it.
  virtual void SelectListForPlayer(const std::vector<CLayerPart*>& parts, int player) = 0;
  // The text and mode to every player's root window (the end-game window).
  virtual void SendMenuText(const char* text, bool mode) = 0;
  // Null while the game has none.
  virtual CJWindow* GetDialogWindow() = 0;
  // Makes the process the active one after ending the running one.
  virtual void SetActiveProcess(CGameScriptManager* process) = 0;
};

// The context an action or process step runs in: the layer's, else that of
// the part's layer; null when neither belongs to a game.
CGameContext* FindGameContext(const CLayer* layer, const CLayerPart* part);
