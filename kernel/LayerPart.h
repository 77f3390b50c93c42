#pragma once
// CLayerPart: the abstract base of everything placed on a map layer. It holds
// the flag word every world query filters on (categories in the low 16 bits,
// states above), its owned children and attached AIs, its listeners, the
// three per-step passes that run the AIs, the default drawing and message
// routing through the children, and the geometry (centre, bearings,
// distances, nearest part) that AIs, behaviours and actions use. Concrete part
// classes override most of the virtual operations.

#include "core/ListenerHost.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"
#include "core/StampedPart.h"
#include "graphics/Rect.h"
#include "kernel/map/PartNameIndex.h"

#include <cstdint>

class CAIBase;
class CAIMessage;
class CBroadcaster;
class CChildList;
class CClassInfo;
class CFrameInterface;
class CGameContext;
class CInventory;
class CLayer;
class CLayerPartAI;
class CNetPacket;
class CObjectPointerList;
class CPolygon2D;
class CSegment2D;
class CSortedPartList;
class CSoundSample;

// Bits of the flag word. The low 16 bits are categories (bit i is entry i of
// the category list); the state bits lie above them.
enum ELayerPartFlags : std::uint32_t {
  LayerPartCategoryMask = 0x0000FFFF,
  LayerPartMarkedForDeletion = 0x00010000,
  LayerPartVisible = 0x00020000,
  LayerPartCollideable = 0x00040000,
  LayerPartTriesToCollide = 0x00080000,
  LayerPartHasHitPoints = 0x00100000,
  LayerPartStationary = 0x00200000,
  LayerPartPlacementOutOfDate = 0x00400000,
  LayerPartActive = 0x00800000,
  LayerPartNeverPicked = 0x01000000,
  LayerPartTemporarilyExcluded = 0x02000000,
  LayerPartConstructed = 0x04000000,
  LayerPartOccludesSound = 0x08000000,
  LayerPartHalfHeight = 0x10000000,
  LayerPartFullHeight = 0x20000000,
};

// Shape kinds a part answers bounds and hit tests for: 0 to 2 appearance
// variants (0 is the terrain refresh's), the shape polygon, the one-pixel box
// at the shape centre, and the full bounds the sorting grid files by.
enum ELayerPartShapeKind : int {
  ShapeKindAppearance = 0,
  ShapeKindShape = 3,
  ShapeKindCentre = 4,
  ShapeKindFullBounds = 5,
};

// The grid cells that list a part; every value is kNotFiled while no grid
// lists it.
struct SCellRange {
  static constexpr std::int32_t kNotFiled = -99999;
  std::int32_t firstColumn = kNotFiled;
  std::int32_t firstRow = kNotFiled;
  std::int32_t lastColumn = kNotFiled;
  std::int32_t lastRow = kNotFiled;
  constexpr bool operator==(const SCellRange&) const = default;
};

// Where the grid last left a filed part's entries in the first cell of its
// range: in the cell's list and in its list of parts starting there. Hints
// only: an entry moves down when one before it leaves, so the grid looks
// there first and searches when the part is not found at the hint.
struct SGridEntryHint {
  std::uint32_t cellEntry = 0;
  std::uint32_t homeEntry = 0;
};

// The class is registered abstract: data never creates a bare layer part.
// The operations every concrete class supplies have neutral defaults here
// (false, none, 0) rather than none at all, so small parts (tests, tools)
// need override only what they use.
class CLayerPart : public CPersistentObject, public CStampedPart, public CListenerHost
{
  DECLARE_PERSISTENT(CLayerPart)
public:
  // The vertical distance factor and its inverse, by which screen y relates
  // to ground distance.
  static constexpr float kVerticalFactor = 1.4029851f;
  static constexpr float kInverseVerticalFactor = 0.71276593f;

  CLayerPart();
  ~CLayerPart() override;

  // "Died", "Delete" or "Leaving Scope" from the current target forgets it.
  void Notify(CPersistentObject* sender, const char* text) override;
  // Leaves the current target first: a reset must not leave this part among
  // the target's listeners after it forgot the target.
  void ResetProperties() override;
  // A copy aims at the original's target as a listener of its own, and
  // starts without listeners.
  void CopyPropertiesFrom(const CPersistentObject& other) override;

  // --- Virtual operations, in slot order ---
  // Draws nothing itself; forwards to every visible child.
  virtual void Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags, int* extra);
  // The part's network state (per class wire format).
  virtual bool WriteNetState(CNetPacket& packet, bool withType);
  virtual bool ReadNetState(CNetPacket& packet);
  virtual void DrawDebug(CFrameInterface* frame);
  // Every AI's render hook, then every child's overlay whatever its flags.
  virtual void DrawOverlay(CFrameInterface* frame);
  virtual void PreUpdate(float step);
  virtual void MidUpdate(float step);
  // Starts the AIs of an Active part, then lets every child start its own.
  virtual void Activate();
  virtual void Update(float step);
  // The parent's inventory; none at a root.
  virtual CInventory* GetInventory();
  // The bounds of the shape kind (pixels, right and bottom exclusive); false
  // when the part has no such bounds.
  virtual bool GetBounds(CRect& bounds, int kind, int extra);
  virtual bool HitTest(int x, int y, int kind);
  virtual void StoreHomePosition() {}
  // Called after an action placed a newly made part; characters take the
  // place as their home.
  virtual void OnPlaced() {}
  // The offset from the centre at which the part last discharged a weapon,
  // turned to its facing; false for parts that discharge none.
  virtual bool GetDischargeOffset(SFloatPair& offset) const;
  virtual void GetHomePosition(SFloatPair& position) const { GetPosition(position); }
  // Implementations re-file the part.
  virtual void SetPosition(float x, float y);
  // The own position plus those of all ancestors.
  virtual void GetWorldPosition(SFloatPair& position) const;
  virtual void GetPosition(SFloatPair& position) const;
  virtual float GetX() const { return 0.0f; }
  virtual float GetY() const { return 0.0f; }
  // Facing in radians.
  virtual float GetFacing() const { return 0.0f; }
  // The offset of the part's weapon, or none.
  virtual const SFloatPair* GetWeaponOffset() const { return nullptr; }
  virtual const CPolygon2D* GetShape() const { return nullptr; }
  virtual void GetShapeOrigin(SFloatPair& origin) const { GetPosition(origin); }
  // Position and height above the ground, rounded to whole pixels.
  int GetXInt() const override { return 0; }
  int GetYInt() const override { return 0; }
  virtual int GetHeightInt() const { return 0; }
  virtual float GetHeight() const { return 0.0f; }
  // Offset added to y when parts are sorted for drawing.
  int GetSortingY() const override { return 0; }
  // Stores nothing itself; children sort one further down.
  virtual void SetSortingY(int sortingY);
  virtual void SetFlags(std::uint32_t bits);
  virtual void ClearFlags(std::uint32_t bits);
  // Replaces the whole word (flags from the network): no report, no start.
  virtual void AssignFlags(std::uint32_t word) { m_flags = word; }
  virtual const char* GetDescription() const { return ""; }
  virtual void OnEnterLayer(CLayer*) {}
  // Offers the message to every AI, then every visible child; true when any
  // of them handled it (all are offered).
  virtual bool HandleMessage(CAIMessage& message);
  virtual CAIBase* FindAI(const CClassInfo* classInfo, bool askByMessage);
  virtual bool AllAIsAgree(CLayerPart* mover, CSegment2D* collision);
  virtual bool AnyAIAgrees(CLayerPart* mover, CSegment2D* collision);
  virtual void NotifyAIs(CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                         float firstContact);
  virtual CLayerPart* GetCreatedBy() const { return m_createdBy; }
  virtual void SetCreatedBy(CLayerPart* creator) { m_createdBy = creator; }
  virtual CLayerPart* GetCurrentTarget() const;
  virtual void SetCurrentTarget(CLayerPart* target);
  virtual const SFloatPair* GetTargetingPoint() const { return &m_targetingPoint; }
  virtual void SetTargetingPoint(const SFloatPair& point) { m_targetingPoint = point; }
  // Called by the grid after filing the part and before taking it out; they
  // call the game's hooks.
  virtual void OnAddedToLayer();
  virtual void OnRemovedFromLayer();
  virtual void DebugHook() {}
  virtual bool IsVisibleTo(CLayerPart*) { return true; }
  // Re-files the part in its layer's grid after it moved or changed size.
  virtual void UpdatePlacement() {}

  // Once a saved game in play was read and its maps' after-load pass ran:
  // each attached AI makes again the links that only its owner can find (a
  // map read anew begins its AIs instead).
  void AfterGameLoad();

  // --- Listeners ---
  void AddListener(CPersistentObject* listener) override;
  // Deletes the broadcaster once it has no listener left.
  void RemoveListener(CPersistentObject* listener) override;
  // (this part, text) to every listener, the last added first.
  void Broadcast(const char* text);
  CBroadcaster* GetBroadcaster() const;

  // --- Life ---
  // "Died" to the listeners, the game's part-died hook, then marked for
  // deletion; the holder deletes the part at the end of its next pass.
  void Die();
  const char* GetName() const { return m_name.Get(); }
  // Grids find parts by name through an index that must hear of renames.
  void SetName(const char* name)
  {
    m_name.Set(name);
    CPartNameIndex::NoteRenamed();
  }
  // The layer the part lies on (null while it lies on none).
  CLayer* GetLayer() const { return m_layer; }
  // The running game as the part sees it, through its layer; null off a
  // layer or on a layer of no game.
  CGameContext* GetGameContext() const;
  // Stores the layer in the part and every descendant.
  void SetLayer(CLayer* layer);
  std::uint32_t GetFlags() const { return m_flags; }
  const SCellRange& GetCellRange() const { return m_cellRange; }
  void SetCellRange(const SCellRange& range) { m_cellRange = range; }
  // The grid's lookup hint, kept up to date by its searches (see SGridEntryHint).
  SGridEntryHint& GridEntryHint() const { return m_gridEntryHint; }
  bool IsInUpdate() const { return m_inUpdate != 0; }

  // --- Children ---
  CLayerPart* GetParent() const { return m_parent; }
  void SetParent(CLayerPart* parent) { m_parent = parent; }
  // Follows the parents to the top.
  CLayerPart* GetRoot();
  const CLayerPart* GetRoot() const;
  CChildList* GetChildList() const;
  // Appends a child (creating the child list) and takes it over.
  void AddChild(CLayerPart* child);

  // --- AIs ---
  std::uint32_t GetAICount() const { return m_ais.GetCount(); }
  // The AI in the slot; none for an empty slot or an index past the count.
  CAIBase* GetAI(std::uint32_t index) const;
  // Appends, attaches, and starts the AI when the part is Active.
  void AddAI(CAIBase* ai);
  // The old-style chain read from files becomes part of the AI array.
  void AdoptLegacyAIs();
  CLayerPartAI* GetLegacyAIChain() const;
  // Takes the first occurrence out (order kept) without deleting it.
  void RemoveAI(CAIBase* ai);
  void RemoveAndDeleteAI(CAIBase* ai);
  // Deletes the attached AIs, last first.
  void DeleteAllAIs();
  void MarkAllAIsDone();
  void MarkAIDone(CAIBase* ai);
  // The AI in the slot, leaving none there (the count is unchanged).
  CAIBase* TakeAI(std::uint32_t index);
  // Puts the AI into the slot; one there before is appended and marked, so
  // the next main pass deletes it. The new AI is neither attached nor started.
  void ReplaceAI(std::uint32_t index, CAIBase* ai);
  // Every AI's OnOwnerDamagedPart, then every visible child's, recursively.
  void OfferPartToAIs(CLayerPart* other);

  // --- Geometry; all measured at the root ---
  void GetCenter(SFloatPair& center) const;
  // Grows the rectangle by every child's bounds of the kind; true.
  bool GetBoundsOfChildren(CRect& bounds, int kind, int extra);
  // Squared distance between the home position and the position.
  float GetPositionDelta() const;
  float GetBearingTo(const SFloatPair& point, const SFloatPair* offset, float yScale) const;
  float GetBearingToPart(const CLayerPart* other, const SFloatPair* offset, float yScale) const;
  // The bearing less the facing, in [-pi, pi].
  float GetRelativeBearing(const SFloatPair& point, const SFloatPair* offset, float yScale) const;
  float GetRelativeBearingToPart(const CLayerPart* other, const SFloatPair* offset, float yScale) const;
  // dx^2 + (dy * yFactor)^2 from the centre of the part's root to the point.
  float DistanceSquaredTo(const SFloatPair& point, float yFactor) const;
  float DistanceSquaredToPart(const CLayerPart* other, float yFactor) const;
  bool IsWithinRangeOfPart(const CLayerPart* other, float radius, float yFactor) const;
  bool IsWithinRangeOfPoint(const SFloatPair& point, float radius, float yFactor) const;
  // The nearest other part the layer's grid lists within the radius (shape
  // kind 3, the flag filter), within the half angle of the facing (0 or at
  // least pi: any direction), not in the exclusion list; none without one.
  CLayerPart* FindNearestPart(int radius, std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf,
                              float halfAngle, const CObjectPointerList* exclusions);
  // The choice of FindNearestPart among the parts a query found: walked from
  // the last to the first, so on a tie the later result wins.
  CLayerPart* PickNearestPart(const CObjectPointerList& candidates, int radius, float halfAngle,
                              const CObjectPointerList* exclusions) const;
  // Move so that the centre lands on the target.
  void MoveToward(const SFloatPair& point);
  void MoveCenterTo(float x, float y);
  // The same: the centre of the root comes to lie at (x, y).
  void MoveCenterBy(float x, float y) { MoveCenterTo(x, y); }
  bool TestShapeHit(const CPolygon2D& polygon, const SFloatPair& offset) const;
  // The terrain drops its cached tiles under the kind 0 bounds.
  void RefreshTerrainUnder();

  // --- Messages and sounds through the layer ---
  // A negative half height is radius * 0.71276593.
  bool SendMessageInRadius(CAIMessage& message, float radius, float halfHeight, std::uint32_t required,
                           std::uint32_t excluded, std::uint32_t anyOf);
  bool SendMessageInShape(CAIMessage& message, float radius, std::uint32_t required, std::uint32_t excluded,
                          std::uint32_t anyOf);
  void PlaySoundAt(CSoundSample* sample);
  // Entry of the game's sound bank; nothing for 0.
  void PlaySound(int index);
  void PlaySoundByName(const char* name);

  // The flag word as a 32-bit little-endian value in a part's net state.
  bool ReadNetFlags(CNetPacket& packet);
  bool WriteNetFlags(CNetPacket& packet) const;

  // The message types the AIs get from the parts.
  static std::uint32_t GetAIBeingDeactivatedType();
  static std::uint32_t GetAIDoneType();

protected:
  // Setters of the flag properties read from files.
  void SetCollideableFromFile(std::int32_t value);
  void SetHalfHeightFromFile(std::int32_t value);
  void SetFullHeightFromFile(std::int32_t value);

  TObjectPtr<CChildList> m_childList;
  CLayerPart* m_parent = nullptr;
  TObjectPtr<CBroadcaster> m_broadcaster;
  TObjectRef<CLayerPart> m_currentTarget;
  SFloatPair m_targetingPoint{0.0f, 0.0f};
  COwnedText m_name;
  std::uint32_t m_flags = 0;
  SCellRange m_cellRange;
  mutable SGridEntryHint m_gridEntryHint;
  TObjectPtr<CLayerPartAI> m_legacyAI;
  TArray<TObjectPtr<CAIBase>> m_ais;
  std::uint8_t m_inUpdate = 0;
  // Set while the listeners are told, so that one leaving then does not
  // delete the broadcaster under the broadcast.
  std::uint8_t m_broadcasting = 0;
  CLayer* m_layer = nullptr;
  CLayerPart* m_createdBy = nullptr;

private:
  static CArrayProperty& AIArrayDescriptor();
  void AppendAI(CAIBase* ai);
  void RemoveAIAt(std::uint32_t index);
  void StartAttached(CAIBase* ai);
  // Leaves the target's listeners, deleting its broadcaster when left empty.
  void LeaveTarget(CLayerPart* target);
  void DeleteMarkedAIs();
  void DeleteMarkedChildren();
  void DropOwnedBeforeReset();
};
