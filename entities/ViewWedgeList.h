#pragma once
// CViewWedgeList: what a view cone sees, as wedges sorted by angle that
// never overlap: for every direction only the nearest segment is kept. A new
// wedge that overlaps listed ones is cut, split at crossings or dropped
// against them and inserted again. Records are recycled through a free list
// and kept until the list is destroyed.

#include "entities/ViewWedge.h"

#include <cstddef>
#include <memory>
#include <vector>

class CViewWedgeList
{
public:
  // Re-insertions nest at most this deep; a deeper wedge is dropped.
  static constexpr int kNestingLimit = 50;
  // Angles closer than this count as one.
  static constexpr float kAngleTolerance = 0.00001f;

  CViewWedgeList() = default;
  CViewWedgeList(const CViewWedgeList&) = delete;
  CViewWedgeList& operator=(const CViewWedgeList&) = delete;

  // The process-wide re-insertion depth, shared by every list: one level
  // per insertion in progress.
  static void ResetNesting();
  class CNestingScope
  {
  public:
    CNestingScope();
    ~CNestingScope();
    CNestingScope(const CNestingScope&) = delete;
    CNestingScope& operator=(const CNestingScope&) = delete;
  };

  // The cone the wedges are clipped to and measured in: its two side rays
  // reach 100 x the distance.
  void SetCone(float start, float end, float distance);
  float GetConeStart() const { return m_coneStart; }
  float GetConeEnd() const { return m_coneEnd; }

  // A record from the free list, or a new one; unlinked.
  CViewWedge* TakeRecord();
  CViewWedge* CopyRecord(const CViewWedge& wedge);
  void FreeRecord(CViewWedge* wedge);
  // Every listed wedge goes back to the free list.
  void FreeAll();

  // False when the wedge lies outside the cone's angles; otherwise cuts it
  // at the side rays it crosses.
  bool ClipToCone(CViewWedge& wedge, float coneStart, float coneEnd);
  // Takes the wedge over: it is listed, cut, split or freed.
  void Insert(CViewWedge* wedge);
  // True when the new wedge has been dealt with (listed or freed through
  // further insertions); false leaves it to the caller, emptied when nothing
  // of it is to be kept.
  bool ResolveOverlap(CViewWedge* listed, CViewWedge* added);
  // Move a listed wedge's start or end to the angle, onto the ray through
  // the other wedge's corner there; a wedge left without span is unlinked
  // and freed.
  void SetWedgeStart(CViewWedge* listed, float angle, const SFloatPair& toward);
  void SetWedgeEnd(CViewWedge* listed, float angle, const SFloatPair& toward);

  CViewWedge* GetFirst() const { return m_first; }
  std::size_t GetCount() const;
  // Every record the list ever made (listed and free).
  std::size_t GetRecordCount() const { return m_records.size(); }

private:
  void LinkBefore(CViewWedge* wedge, CViewWedge* before);
  void Append(CViewWedge* wedge);
  void Unlink(CViewWedge* wedge);
  void Release(CViewWedge* listed);
  bool SplitAtCrossing(CViewWedge* listed, CViewWedge* added);
  bool ResolveListedFirst(CViewWedge* listed, CViewWedge* added);
  bool ResolveAddedFirst(CViewWedge* listed, CViewWedge* added);
  bool ResolveListedInside(CViewWedge* listed, CViewWedge* added);
  bool ResolveSameStart(CViewWedge* listed, CViewWedge* added);

  CViewWedge* m_first = nullptr;
  CViewWedge* m_last = nullptr;
  CViewWedge* m_free = nullptr;
  std::vector<std::unique_ptr<CViewWedge>> m_records;
  float m_coneStart = 0.0f;
  float m_coneEnd = 0.0f;
  SFloatPair m_startRay{0.0f, 0.0f};
  SFloatPair m_endRay{0.0f, 0.0f};
};

// Moving an unlinked wedge's start or end to an angle: the point of its line
// on the ray through the other wedge's corner at that angle.
void MoveViewWedgeStart(CViewWedge& wedge, float angle, const SFloatPair& toward);
void MoveViewWedgeEnd(CViewWedge& wedge, float angle, const SFloatPair& toward);
