#pragma once
// CLayerSaveData: the persistent record of one map layer. A map file is this
// record as a text object file; a saved game holds one per loaded layer. It
// also runs the per-step update of its parts (only those near a view or a
// monitor) and reports flag changes of parts to the other players.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"
#include "graphics/Rect.h"
#include "kernel/ActionQueue.h"
#include "kernel/Envelope.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/UpdateMonitorList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CAction;
class CCellCounterGrid;
class CEntityBase;
class CFrameInterface;
class CFrameSignature;
class CNetPacket;
class CSortedPartList;
class CPolygon2D;
class CAmbientSound;
class CLayer;
class CLayerCustomSaveData;
class CLayerPart;
class CNamedList;
class CPathPointListListCache;
class CPlasmaTileMap;
class CSegment2D;
class CTeamInfo;
class CWayPointMap;
struct CSweepHit;
struct SFloatPair;

// Whether the part may stop the mover's sweep (mover may be null).
using SweepFilterFunction = bool (*)(CLayerPart* mover, CLayerPart* part);

// What the host tells the other players about one flag change of a part.
enum EFlagReport { FlagReportNone, FlagReportPartFlags, FlagReportTerrainRect };

class CLayerSaveData : public CPersistentObject
{
  DECLARE_PERSISTENT(CLayerSaveData)
public:
  using FlagsChangedHook = std::function<void(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits)>;
  // Sees each report that would go to the other players.
  using FlagReportHook = std::function<void(CLayerPart* part, EFlagReport report)>;

  static constexpr std::uint32_t kDefaultSize = 4097;
  // The view message carries map edges as 16-bit values.
  static constexpr std::uint32_t kMaximumSize = 32767;
  // Flag bits whose change can move the terrain under a stationary part.
  static constexpr std::uint32_t kTerrainFlagMask = 0x00E30000;

  CLayerSaveData();
  ~CLayerSaveData() override;

  CLayer* GetLayer() const { return m_layer; }
  // Points the record, its grid, its terrain and its action queue at the layer.
  void SetLayer(CLayer* layer);
  std::uint32_t GetWidth() const { return m_width; }
  std::uint32_t GetHeight() const { return m_height; }
  void SetSize(std::uint32_t width, std::uint32_t height);
  CSortList2D& GetParts() { return m_parts; }
  CPlasmaTileMap* GetTerrain() const { return m_terrain.get(); }
  CActionQueue& GetActionQueue() { return m_actionQueue; }
  CUpdateMonitorList& GetMonitors() { return m_monitors; }
  // The action run once when the map is first prepared; the caller owns it.
  CAction* TakeFirstLoadAction();

  bool HasBeginBeenCalled() const { return m_hasBeginBeenCalled != 0; }
  void SetHasBeginBeenCalled(bool called) { m_hasBeginBeenCalled = called ? 1 : 0; }
  const char* GetPartialFileName() const { return m_partialFileName.Get(); }
  void SetPartialFileNameText(const char* name) { m_partialFileName.Set(name); }
  const SFloatPair& GetViewPosition() const { return m_viewPosition; }
  void SetViewPosition(const SFloatPair& position) { m_viewPosition = position; }
  const SIntPair& GetIntViewPosition() const { return m_intViewPosition; }
  void SetIntViewPosition(const SIntPair& position) { m_intViewPosition = position; }
  std::int32_t GetEnvironmentType() const { return m_environmentType; }
  float GetRolloff() const { return m_rolloff; }

  std::uint32_t GetTeamCount() const { return m_teams.GetCount(); }
  CTeamInfo* GetTeam(std::uint32_t index) const;
  std::uint32_t GetAmbientSoundCount() const { return m_ambientSounds.GetCount(); }
  CAmbientSound* GetAmbientSound(std::uint32_t index) const;
  // Takes the sound into the first empty slot, else a new one; its index.
  int PutAmbientSound(CAmbientSound* sound);
  // Deletes the sound of the slot and leaves the slot empty.
  void DeleteAmbientSound(std::uint32_t index);
  CLayerCustomSaveData* GetCustomMapProperties() const;

  // Shake state, kept in the record so that saved games keep a running shake.
  float GetShakeTime() const { return m_shakeTime; }
  void SetShakeTime(float seconds) { m_shakeTime = seconds; }
  float GetMaxShakeTime() const { return m_maxShakeTime; }
  void SetMaxShakeTime(float seconds) { m_maxShakeTime = seconds; }
  CLengthEnvelope& GetPixelsToShake() { return m_pixelsToShake; }
  const SFloatPair& GetLastShakeDelta() const { return m_lastShakeDelta; }
  void SetLastShakeDelta(const SFloatPair& delta) { m_lastShakeDelta = delta; }

  // Created empty on first use.
  CWayPointMap* GetPathData();
  CPathPointListListCache* GetActivePaths();

  int AddUpdateMonitor(CLayerPart* part, std::uint32_t halfWidth, std::uint32_t halfHeight);
  int AddAlwaysUpdated(CLayerPart* part) { return AddUpdateMonitor(part, 0, 0); }
  void RemoveUpdateMonitor(CLayerPart* part);

  // One step: starts the parts once, updates the Active parts near a view or
  // a monitor (each once), then runs the due actions.
  void UpdateParts(const std::vector<CRect>& viewRects, float step);

  // Called for every flag change of a part, also for a part on no layer.
  static void OnPartFlagsChanged(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits);
  // Which report a flag change gives in a network game.
  static EFlagReport ClassifyFlagChange(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits);
  // Tests watch the changes and the reports through these hooks; an empty hook removes it.
  static void SetFlagsChangedHookForTesting(FlagsChangedHook hook);
  static void SetFlagReportHookForTesting(FlagReportHook hook);
  // Whether a network game runs; single player sends nothing.
  static void SetNetworkGame(bool networkGame);
  static bool IsNetworkGame();
  // Whether the class is one every machine loads from the map itself.
  static bool IsStaticMapClass(const CLayerPart* part);

  // Replaces entities whose model names another default entity class.
  void UpgradeEntitiesToModelClass();

  // --- Drawing (LayerDrawing.cpp). The two draw lists are shared by every
  // layer: the ground-level list, drawn first, and the depth-sorted list. ---

  static CSortedPartList& GetGroundDrawList();
  static CSortedPartList& GetSortedDrawList();
  // The view rectangle aligned outward to cells of cw x ch pixels: left and
  // top down to a multiple, right and bottom down to one and then a cell on
  // (an edge already on a multiple also gains a cell). Negative edges round
  // toward minus infinity.
  static CRect AlignToCells(const CRect& view, int cellWidth, int cellHeight);
  // The view widened by the margin that brings parts just outside it into the
  // lists and lets the terrain prepare its border tiles; left and top not below 0.
  static CRect WidenForDrawing(const CRect& view);
  // The view V (map pixels) into the frame: the parts near it file their
  // items, the terrain draws from its tile cache, then the lists draw where
  // the cache does not already show them.
  void Draw(CFrameInterface& frame, const CRect& view);
  // What Draw would show of view V: the view, the terrain's state and every
  // item the parts near it file (volatile when an item cannot tell its
  // picture), and their overlays recorded as drawn into the frame.
  void WriteDrawSignature(CFrameInterface& frame, const CRect& view, CFrameSignature& signature);
  // A client's draw: the map's static parts, plus the parts the host's view
  // message creates (without a message those of the last one).
  void DrawFromNet(CFrameInterface& frame, CNetPacket* packet, const CRect& view);
  // The host's side: a 16-bit count and the create message of every visible
  // part near the view that the players do not load from the map.
  void WriteVisibleParts(CNetPacket& packet, const CRect& view);
  // Sets the cells under every per-frame item of both lists to 1.
  void MarkDrawItems(CCellCounterGrid& grid);
  // Draws the lists for the cell-aligned rectangle: per-frame items whole,
  // ground-level statics not at all (every tile holds them), depth-sorted
  // statics only over the marked cells.
  void DrawLists(CFrameInterface& frame, CCellCounterGrid& grid, const CRect& aligned);
  // For the terrain's tile builder: the static items that meet the tile at
  // map (x, y), drawn into the tile frame with (x, y) on its pixel (0, 0)
  // and clipped to the tile; reverse draws front to back (the depth-sorted
  // list, then the ground-level list when asked), otherwise back to front.
  void DrawTileItems(CFrameInterface& tileFrame, int x, int y, bool withGroundList, bool reverse);
  void DrawTileItemsOfFirstList(CFrameInterface& tileFrame, int x, int y, bool reverse);
  // The parts the last received view created (kept for drawing it again).
  static std::size_t GetTemporaryPartCount();

  void WriteExtraText(CTextObjectFile& file) override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void WriteExtraBinary(CTextObjectFile& file) override;
  bool ReadExtraBinary(CTextObjectFile& file) override;
  void AfterLoad() override;
  // Why the last read failed (a damaged size or block); null when it did not.
  const char* GetReadError() const { return m_readError; }
  void ClearReadError() { m_readError = nullptr; }
  // A text form that ended inside a block: what was read stays, as damage.
  void NoteTextCutShort();
  // Every map has a size: text that set none (random bytes, another kind of
  // file) is no map, though nothing in it failed to read.
  void NoteTextWithoutSize();

  // The EAX 2.0 environment names, "Generic" (0) to "Psychotic" (25).
  static CNamedList* GetEnvironmentList();

  // --- The record's sweeps and line tests over its sorting grid
  // (LayerSaveDataCollision.cpp). Candidates must be Active and Collideable,
  // not Temporarily Excluded, and of the record's height class; the nearest
  // blocking contact wins, and among equal fractions the candidate the grid
  // query met first. ---

  // Sweeps the shape from the start along the record. Without a hit record
  // any contact answers true at once; with one, only a contact nearer than
  // the record's fraction counts, and the nearest blocking one is copied in.
  // The mover (may be null) is never its own obstacle; its AIs and the
  // obstacle's may veto a contact, and an obstacle whose AI lets the mover
  // pass is only told of the touch.
  bool SweepShape(const CPolygon2D& shape, const SFloatPair& start, CSegment2D& collision, CSweepHit* hit,
                  CLayerPart** partHit, CLayerPart* mover, std::uint32_t anyOf, std::uint32_t excluded,
                  SweepFilterFunction filter);
  // Whether the segment from the start point along the record meets a part;
  // the ignored part takes the mover's place (its AIs are asked too).
  bool TraceLine(const SFloatPair& start, CSegment2D& segment, CSweepHit* hit, CLayerPart** partHit,
                 std::uint32_t anyOf, std::uint32_t excluded, CLayerPart* ignored, SweepFilterFunction filter);
  // Moves the shape along the record, sliding along and bouncing off what it
  // hits, for up to 5 rounds; the position ends where the shape stops (at the
  // start when 5 rounds do not resolve the movement) and the hit record holds
  // the last contact and the final velocity. True when anything was hit.
  bool SweepShapeSliding(const CPolygon2D& shape, SFloatPair& position, const CSegment2D& collision, CSweepHit& hit,
                         CLayerPart*& partHit, CLayerPart* mover, std::uint32_t anyOf, std::uint32_t excluded,
                         SweepFilterFunction filter);
  // Moves the entity toward its pending position with collision; a hit gives
  // the entity the response velocity and tells its AIs. Always false.
  bool MoveEntity(CEntityBase* entity, CSweepHit& hit, SweepFilterFunction filter);

private:
  static CArrayProperty& TeamArrayDescriptor();
  bool HasUsableSize();
  bool SizeGrid();
  bool SizeTerrain();
  bool SizeGridAndTerrain();
  void ActivateAllOnce();
  void GatherMonitoredParts(CObjectPointerList& list);
  void AppendAlwaysUpdated(CObjectPointerList& list, std::uint32_t stamp);
  void AddDefaultSpawnPoint(const char* name);
  void ReadTerrainText(CTextObjectFile& file);
  void OnEnvironmentTypeSet(std::int32_t type);
  void OnRolloffSet(float rolloff);
  void OnEnvironmentSizeSet(float size);
  static void SendFlagReport(CLayerPart* part, EFlagReport report);

  std::uint32_t m_width = kDefaultSize;
  std::uint32_t m_height = kDefaultSize;
  CSortList2D m_parts;
  std::unique_ptr<CPlasmaTileMap> m_terrain;
  SFloatPair m_viewPosition{0, 0};
  SIntPair m_intViewPosition{0, 0};
  CActionQueue m_actionQueue;
  std::uint8_t m_hasBeginBeenCalled = 0;
  COwnedText m_mapDescription;
  TObjectPtr<CAction> m_firstFireAction;
  TObjectPtr<CAction> m_firstLoadAction;
  std::int32_t m_environmentType = 0;
  float m_environmentSize = 7.5f;
  float m_rolloff = 5.0f;
  COwnedText m_partialFileName;
  TArray<TObjectPtr<CTeamInfo>> m_teams;
  TArray<TObjectPtr<CAmbientSound>> m_ambientSounds;
  float m_shakeTime = 0.0f;
  float m_maxShakeTime = 0.0f;
  CLengthEnvelope m_pixelsToShake;
  SFloatPair m_lastShakeDelta{0, 0};
  TObjectPtr<CWayPointMap> m_pathData;
  TObjectPtr<CPathPointListListCache> m_activePaths;
  CUpdateMonitorList m_monitors;
  TObjectPtr<CLayerCustomSaveData> m_customMapProperties;
  CLayer* m_layer = nullptr;
  const char* m_readError = nullptr;
};
