#pragma once
// The entity classes that models use: CEntityBase, the root of all entities
// and the class of a model's "Default Entity".

#include "graphics/Rect.h"
#include "kernel/LayerPart.h"

#include <cstdint>

class CBlitter;
class CCellCounterGrid;
class CClassInfo;
class CFrameInterface;
class CModel;
class CNetMessage;
class CPolygon2D;
class CRenderEffect;
class CRotationSequence;
class CSegment2D;
class CSortedPartList;
class CTextObjectFile;
struct CSweepHit;

class CEntityBase : public CLayerPart
{
  DECLARE_PERSISTENT(CEntityBase)
public:
  CEntityBase();
  ~CEntityBase() override;

  // A "Model" key the property reader could not take is dropped.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;

  // --- CLayerPart operations ---
  void Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
            int* extra) override;
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  // False for a short or damaged state; fields read before the fault stay
  // applied, the rest are untouched.
  bool ReadNetState(CNetPacket& packet) override;
  // The model's AIs run beside the part's own; a base entity does not test
  // Active (its subclasses do).
  void DrawDebug(CFrameInterface* frame) override;
  void Update(float step) override;
  // Kinds 0-2 the drawn pixels, 3 the model's shape, 4 its centroid pixel, 5
  // the full bounds (cached until the position, height or model change).
  bool GetBounds(CRect& bounds, int kind, int extra) override;
  // Kinds 0-2 test the drawn pixels, 3 the model's shape.
  bool HitTest(int x, int y, int kind) override;
  void SetPosition(float x, float y) override;
  void GetHomePosition(SFloatPair& position) const override { GetPosition(position); }
  void GetPosition(SFloatPair& position) const override { position = SFloatPair{m_x, m_y}; }
  float GetX() const override { return m_x; }
  float GetY() const override { return m_y; }
  float GetFacing() const override { return 0.0f; }
  const CPolygon2D* GetShape() const override;
  void GetShapeOrigin(SFloatPair& origin) const override { GetPosition(origin); }
  int GetXInt() const override { return m_xInt; }
  int GetYInt() const override { return m_yInt; }
  int GetHeightInt() const override { return m_heightInt; }
  float GetHeight() const override { return m_height; }
  int GetSortingY() const override;
  // Writes into the model: every entity of the model follows.
  void SetSortingY(int sortingY) override;
  // The ground under the part is refreshed when a bit that decides whether
  // the part lies in the cached ground changes.
  void SetFlags(std::uint32_t bits) override;
  void AssignFlags(std::uint32_t word) override;
  void ClearFlags(std::uint32_t bits) override;
  const char* GetDescription() const override;
  CAIBase* FindAI(const CClassInfo* classInfo, bool askByMessage) override;
  bool AllAIsAgree(CLayerPart* mover, CSegment2D* collision) override;
  bool AnyAIAgrees(CLayerPart* mover, CSegment2D* collision) override;
  void NotifyAIs(CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float firstContact) override;
  void UpdatePlacement() override;

  // --- New virtual operations, in slot order ---
  virtual void AddRenderEffect(CRenderEffect*) {}
  // Marks with 1 the grid cells that the current frame of every shown
  // sequence covers (editor-only sequences too when asked), placed as drawn.
  virtual void MarkCoveredCells(bool editor, CCellCounterGrid& grid);
  virtual bool HasAnyAI() const;
  virtual float GetCurrentFrame() const { return 0.0f; }
  virtual int GetCurrentFrameIndex() const { return 0; }
  // The render effects the entity draws with, in list order, of the class
  // (any class when none): first, last, and the one after or before an
  // effect (none when that effect is not the entity's). A plain entity has
  // none; the animated entity keeps the list.
  virtual CRenderEffect* FindFirstRenderEffect(const CClassInfo* classInfo) const;
  virtual CRenderEffect* FindLastRenderEffect(const CClassInfo* classInfo) const;
  virtual CRenderEffect* FindNextRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const;
  virtual CRenderEffect* FindPrevRenderEffect(const CRenderEffect* effect, const CClassInfo* classInfo) const;
  virtual void DeleteRenderEffect(CRenderEffect*) {}
  virtual void RemoveRenderEffect(CRenderEffect*) {}
  virtual float GetOpacity() const { return 1.0f; }
  virtual void SetSequenceIndex(int index);
  virtual void SetModel(int modelIndex);
  virtual CFrameInterface* GetFrameImage(CRotationSequence* sequence);
  // How fast the entity's sequence plays (animated entities scale it).
  virtual float GetPlayRatio() const { return 1.0f; }

  // The motion the layer's collision sweep moves the entity by: the segment
  // to the pending position, the velocity and the bounce values. The base
  // does not move: it clears the whole record and answers false.
  virtual bool GetMotion(CSegment2D& motion);
  // Takes the velocity the collision response left in the hit record; the
  // base has no velocity and ignores it.
  virtual void ApplyCollisionVelocity(const CSweepHit& hit);

  // --- Kinds of entity the base reaches without naming them ---
  // Whether the picture changes by itself: an animated entity's does.
  virtual bool IsAnimated() const { return false; }
  // Turns the entity to the angle (radians); a plain entity has no facing.
  virtual void SetFacingAngle(float) {}
  // Readies the entity after its map was loaded, from its model; a plain
  // entity has nothing to ready.
  virtual void PrepareAfterLoad(CModel*) {}

  // --- Model and sequence ---
  // The model of the table entry (entry 0 for an index past the count),
  // loaded on first use; none without one.
  CModel* GetModel() const;
  int GetModelIndex() const { return m_modelIndex; }
  int GetCurrentSequenceIndex() const { return m_sequenceIndex; }
  CRotationSequence* GetCurrentSequence() const;
  const char* GetCurrentSequenceName() const;
  int SetRenderingHeight(int height);
  float SetRenderingHeightFloat(float height);
  CBlitter* GetOwnBlitter() const { return m_ownBlitter; }
  // Takes the blitter over (the old one is deleted).
  void SetOwnBlitter(CBlitter* blitter);

  // --- Network ---
  static void RegisterNetMessage(CNetPacket& packet);
  static CNetMessage& GetCreateMessage();

  // Where a sequence's image of the entity lies: shadows fall diagonally by
  // the height, ground sequences ignore it, others are lifted by it.
  struct SPosition {
    int x, y, height;
  };
  static SIntPair PlaceImage(const CRotationSequence& sequence, const SPosition& point);

  // Draws the model's sequence (a hidden part only in an editor draw, whose
  // draw flags have a low byte), then the render effects' items and the
  // children. offset is none or (x, y, height).
  bool DrawModel(CModel* model, int sequenceIndex, CSortedPartList* groundList, CSortedPartList* sortedList,
                 const CRect& clip, int drawFlags, const int* offset, int depthBias);
  // Files one draw item per strip of the current frame of every shown
  // sequence: "Render On Ground" ones into the ground list, the others into
  // the sorted list. True when an "Auto-Animate" sequence was drawn.
  static bool BuildDrawItems(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, CModel* model,
                             int sequenceIndex, CEntityBase* entity, int frameNumber, float facing,
                             const SPosition& point, int depthBias, bool visible, bool placementOutOfDate,
                             bool stationary, float opacity, std::uint32_t drawFlags, CBlitter* ownBlitter);
  // The layer calls it at the start of each draw pass: the items of the
  // last pass are taken again.
  static void ResetDrawItemPool();

protected:
  CBlitter* m_ownBlitter = nullptr;
  float m_x = 0.0f;
  float m_y = 0.0f;
  std::int32_t m_xInt = 0;
  std::int32_t m_yInt = 0;
  // Bounds kind 5; left == right means not computed.
  CRect m_cachedBounds;
  std::int32_t m_heightInt = 0;
  float m_height = 0.0f;
  // -1 (all ones) names no model.
  std::int32_t m_modelIndex = 0;
  std::int32_t m_sequenceIndex = 0;

private:
  void SetPositionX(float x) { SetPosition(x, m_y); }
  void SetPositionY(float y) { SetPosition(m_x, y); }
  void SetRenderingHeightFromFile(std::int32_t height) { SetRenderingHeight(height); }
  void SetRenderingHeightFloatFromFile(float height) { SetRenderingHeightFloat(height); }
  void ClearCachedBounds() { m_cachedBounds = CRect{}; }
  // The drawn sequences: the current one and its chain, then the default
  // sequence of each "Also Render" model and its chain.
  template <class Visit> void ForEachShownSequence(bool editor, Visit visit) const;
  // The current frame's image of every shown sequence, with its bounds
  // placed on the map.
  template <class Visit> void ForEachShownImage(bool editor, Visit visit) const;
  bool GetDrawnBounds(CRect& bounds, int kind);
  bool GetFullBounds(CRect& bounds);
  bool HitTestDrawn(int x, int y, int kind);
  void RefreshIfGroundBitsChanged(std::uint32_t before, std::uint32_t bits, std::uint32_t mask);
};

// A new entity for a model: a clone of its default entity, or a new object of
// the class; its model, facing, starting sequence and creator are set.
CLayerPart* CreateEntityFromModel(int modelIndex, const CClassInfo* classInfo, CLayerPart* creator);
