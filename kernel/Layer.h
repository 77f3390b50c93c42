#pragma once
// CLayer: one loaded map. It is the drawing frame through which the map is
// drawn (an offset-clipped proxy over the back buffer whose offset is the
// view position) and it embeds the map's record. It loads the record and the
// way points, runs the per-step update for the players' views, keeps the
// screen shake, scrolls and clamps the view, files parts, offers messages by
// area and plays sounds at points of the map. It draws itself, picks the
// part drawn at a point and writes the view message (LayerDrawing.cpp).

#include "core/ScalarProperties.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/Rect.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/WayPointMap.h"

#include <cstdint>
#include <string>
#include <vector>

class CAIMessage;
class CClassInfo;
class CEnvelope;
class CFrameInterface;
class CGameContext;
class CLayerPart;
class CFrameSignature;
class CNetPacket;
class CPlasmaTileMap;
class CSortList2D;
class CSoundSample;
class CTextObjectFile;

class CLayer : public COffsetClippedProxyFrame
{
  DECLARE_PERSISTENT(CLayer)
public:
  // The sound bank entry point sounds never play.
  static constexpr const char* kExcludedPointSound = "Whistle of Orvane.ogg";

  // A layer without a back buffer (tools, tests).
  CLayer();
  explicit CLayer(CFrameInterface* backBuffer);
  ~CLayer() override;
  int GetHeight() const override { return COffsetClippedProxyFrame::GetHeight(); }
  int GetWidth() const override { return COffsetClippedProxyFrame::GetWidth(); }
  std::size_t GetMemoryUsage() const override;
  void AfterLoad() override { m_record.AfterLoad(); }

  // The sorting grid that owns the layer's parts: the record's, unless a
  // tool or test points the layer at a grid of its own.
  CSortList2D* GetGrid() const { return m_grid; }
  void SetGrid(CSortList2D* grid);
  CPlasmaTileMap* GetTerrain() const { return m_terrain; }
  void SetTerrain(CPlasmaTileMap* terrain) { m_terrain = terrain; }
  CLayerSaveData* GetSaveData() const { return m_saveData; }
  void SetSaveData(CLayerSaveData* saveData) { m_saveData = saveData; }
  CLayerSaveData& GetRecord() { return m_record; }
  // The running game as the layer's parts, AIs and actions see it; null
  // while the layer belongs to no game (tools, tests without one).
  CGameContext* GetGameContext() const { return m_context; }
  void SetGameContext(CGameContext* context) { m_context = context; }

  // --- Loading ---
  // False when the record could not be read (a damaged size, grid or terrain).
  bool LoadFromText(CTextObjectFile& file);
  bool LoadFromBinary(CTextObjectFile& file);
  void WriteText(CTextObjectFile& file);
  bool WriteTextFile(const char* path);
  void WriteBinary(CTextObjectFile& file);
  // Loads the way points from "Levels/<name>.way", or builds and writes them.
  void LoadWayPoints();
  // The way-point file's name; false (and empty) when the partial file name
  // could leave "Levels/" (absolute, "..") or is empty: then the way points
  // live in memory only.
  bool MakeWayPointFileName(std::string& out) const;
  const char* GetPartialFileName() const { return m_record.GetPartialFileName(); }
  // Stores the name cut at its last '.'.
  void SetPartialFileName(const char* fileName);
  void ClearHasBegun() { m_record.SetHasBeginBeenCalled(false); }

  // --- Per step ---
  void UpdateShakeAndSounds(const std::vector<SIntPair>& viewPositions, float step);
  void StartShake(float duration, const CEnvelope& envelope);
  void ApplyShake(SFloatPair& point);

  // --- View ---
  void GetViewRect(const SFloatPair& topLeft, CRect& rect) const;
  void SetViewPosition(float x, float y);
  void ClampViewPosition(SFloatPair& point) const;
  void ScrollViewToward(SFloatPair& view, float x, float y, float viewWidth, float viewHeight, float boxWidth,
                        float boxHeight) const;

  // --- Parts ---
  // Files the part here (taking it off any layer it lies on first). False
  // without a grid or cells: the part is then still the caller's.
  bool AddPart(CLayerPart* part);
  // Takes the part out of the grid; it is the caller's again.
  void RemovePart(CLayerPart* part);
  void RemoveAndDeletePart(CLayerPart* part);
  void QueryParts(CObjectPointerList& list, const CRect* rect, int kind, std::uint32_t required, std::uint32_t excluded,
                  std::uint32_t anyOf);
  // Offers the message to every part the grid returns for the rectangle, the
  // shape kind and the flag filter; true when any part handled it.
  bool SendMessageInRect(CAIMessage& message, const CRect& rect, int kind, std::uint32_t required,
                         std::uint32_t excluded, std::uint32_t anyOf);
  // Offers the message to the parts within the radius of the centre, the y
  // difference scaled by yScale; true when any part handled it.
  bool SendMessageAlongSweep(CAIMessage& message, const SFloatPair& centre, float radius, float yScale,
                             std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf);
  // The first other part of the grid (shape kind 3, the flag filter) whose
  // shape meets the part's shape moved so that its centre lands on the
  // point; none when none does or the part has no shape
  // (LayerSaveDataCollision.cpp).
  CLayerPart* FindPartCollidingAt(CLayerPart* part, const SFloatPair& point, std::uint32_t required,
                                  std::uint32_t excluded);
  // The same at the part's own centre.
  CLayerPart* FindPartCollidingHere(CLayerPart* part, std::uint32_t required, std::uint32_t excluded);
  // On a client: every Active part but the static scenery dies and goes.
  void KillHostOwnedParts();
  void OnPartFlagsChanged(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits);

  // The surface-type index at the point: that of the model of the entity
  // picked there, else that of the ground texture; -1 for none.
  int GetSurfaceTypeAt(int x, int y);

  // --- Sounds ---
  // Modes: 0 plays on a free channel of the entry (none while all are busy),
  // 1 on the entry itself; other modes play nothing.
  // Virtual so that a test layer can hear which sounds its parts play.
  virtual void PlaySoundAtPart(CSoundSample* sample, CLayerPart* part, int mode = 0);
  // A sound of the game sound bank goes to every player, the host included,
  // and plays where this layer is audible; any other sound plays here at once.
  void PlaySoundAt(CSoundSample* sample, const SFloatPair& point, int mode);
  void PlaySoundLocally(CSoundSample* sample, const SFloatPair& point, int mode);
  // What a received layer sound does: entry index of the game sound bank,
  // played only when this layer is the audible one.
  void PlaySoundByIndex(int index, const SFloatPair& point, int mode);
  // Whether a sound at the point is heard by a listener at (x, 0, -y).
  bool IsWithinHearing(const SFloatPair& point, const SFloatPair& listener) const;
  // Whether the bank entry is the one point sounds never play.
  static bool IsExcludedPointSound(int bankIndex);
  void MakeAudible();
  static CLayer* GetAudibleLayer();

  // --- Ambient sounds (the record's list; LayerAmbientSounds.cpp) ---
  // Each operation on an index does nothing for -1, an index past the list
  // or an empty slot.
  // A looping sound of the game sound bank entry tied to the part; its list
  // index, -1 when the bank has no such entry.
  int AddAmbientSound(int soundIndex, CLayerPart* emitter);
  void DeleteAmbientSound(int index);
  void StartAmbientSound(int index);
  void SetAmbientSoundParams(int index, float innerRadius, float minimumDistance, float maximumDistance);
  // Once per step when this layer is heard.
  void UpdateAmbientSounds(float seconds);
  CAmbientSound* GetAmbientSoundAt(int index) const;
  static void SetNetworkDrawMode(bool on);
  static bool IsNetworkDrawMode();

  bool IsDrawnSinceReady() const { return m_drawnSinceReady != 0; }
  void ClearDrawnSinceReady() { m_drawnSinceReady = 0; }
  bool HasBeenDrawn() const { return m_hasBeenDrawn != 0; }
  void MarkDrawn() { m_drawnSinceReady = m_hasBeenDrawn = 1; }

  // --- Drawing and picking (LayerDrawing.cpp) ---
  // Draws the layer into its frame: with a packet from the rest of a
  // received view message (its view rectangle, then in network drawing mode
  // the parts), without one for the frame's own view. False when the
  // packet's view rectangle is cut short: nothing is drawn then.
  bool DrawView(CNetPacket* packet);
  // Writes the view message for one player's view rectangle.
  void WriteNetView(CNetPacket& packet, const CRect& view);
  // Appends what DrawView would draw of the view rectangle (as a view
  // message gives it) to the signature, the layer moved there as DrawView
  // moves it; volatile in network drawing mode, whose parts come and go
  // with the messages.
  void WriteViewSignature(const CRect& view, CFrameSignature& signature);
  // The part drawn at the map point for shape kind 0 (both lists), 1 (the
  // ground-level list) or 2 (the depth-sorted list), frontmost first, then
  // the free-range polygons; parts of the skipped class, those failing the
  // flag filter and those with the never-pick bit are passed over. Uses the
  // shared draw lists: never while a view is being drawn.
  CLayerPart* PickPartAt(int x, int y, int kind, const CClassInfo* skipped, std::uint32_t required,
                         std::uint32_t excluded, std::uint32_t anyOf);

  // What the terrain's tile builder asks of the layer: its static items drawn
  // into a tile frame, front to back, map point (tilePixelX, tilePixelY) on
  // the frame's pixel (0, 0), clipped to the tile.
  // The static items of the ground-level list:
  virtual void DrawTileGroundStatics(CFrameInterface& tileFrame, int tilePixelX, int tilePixelY);
  // Those of the depth-sorted list, then, when asked, the ground-level list's:
  virtual void DrawTileStatics(CFrameInterface& tileFrame, int tilePixelX, int tilePixelY, bool withGroundList);

private:
  void ConnectRecord();
  // Sounds play at full volume within this distance; they are heard within 100 times it.
  float FullVolumeDistance() const;
  void BeginLoading();
  void KeepLoadedName(const std::string& remembered);
  void FinishLoading();
  // Builds the map with the layer game's tuning (the base values without a
  // game) and, given a name, writes it there.
  void RebuildWayPoints(const char* path);

  CLayerSaveData m_record;
  std::uint8_t m_drawnSinceReady = 0;
  std::uint8_t m_hasBeenDrawn = 0;
  CSortList2D* m_grid = nullptr;
  CPlasmaTileMap* m_terrain = nullptr;
  CLayerSaveData* m_saveData = nullptr;
  CGameContext* m_context = nullptr;
};
