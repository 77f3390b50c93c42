#pragma once
// COrvaneOrders: the orders the players give their members, as a role of
// the live state: the orders queued on a member's player AI, the walks to a
// point with their ground markers (the move list, saved with the live state,
// which holds it as its property), the movement modes and the move-state
// display that shows them.

#include "core/ScalarProperties.h"

class CAIBase;
class CCurrentMoveList;
class CLayerPart;
class COrvaneSaveData;
class CPersistentObject;
class CProcess;

class COrvaneOrders
{
public:
  COrvaneOrders(COrvaneSaveData& state, CCurrentMoveList& moveList) : m_state(state), m_moveList(moveList) {}
  COrvaneOrders(const COrvaneOrders&) = delete;
  COrvaneOrders& operator=(const COrvaneOrders&) = delete;

  // The move entries of the member let go of their markers (the entries
  // stay); a squad member forgets its group name; the member is told its
  // process is done. The player AI calls it when its orders go.
  void RemoveMoveMarker(CLayerPart* member);
  // Queues the order on the member's player AI (inserted with the flag);
  // false, and the order deleted, when there is none or it takes no orders.
  bool QueueOrder(CLayerPart* member, CAIBase* order, bool insert);
  // Gives the member clones of the process's activities as orders, aimed at
  // the target (see the .cpp): false only when orders were to be given and
  // the process has none. With run, player p's selection runs first.
  bool IssueOrder(CLayerPart* member, const CProcess* process, CLayerPart* target, int player, bool run, bool append);
  // One member walks to the point: an accepted walk keeps its ground marker,
  // a refused one shows the bad-position marker for 0.5 s.
  void MoveSelectedTo(CLayerPart* member, const SFloatPair& point);
  // Every part of p's selection walks to the first one's targeting point.
  void MoveSelectionTo(int player);
  // Deletes the orders of every selected part whose player AI takes orders.
  void ClearSelectedOrders(int player);
  // The movement mode for every selected part (0 crouch, 1 walk, 2 and 3 run).
  void SetSelectedMovementMode(int mode, int player);
  static void SetMemberMovementMode(int mode, CLayerPart* part);
  // The sequence the markers of the part play: its walk, run or crouch.
  static const char* GetMovementModeName(const CLayerPart* part);
  // Player p's move-state buttons show its selection's modes again.
  void RefreshMoveStateDisplay(int player);
  CCurrentMoveList& GetMoveList() { return m_moveList; }
  // The pool entry of the member's ground marker; -1 without a move entry
  // or marker.
  int GetMoveMarker(const CLayerPart* member) const;

  // One step on the host: the ground markers play their members' modes, and
  // a refused move's marker times out with its entry.
  void UpdateMarkers(float step);
  // The move entry of the part (that died or goes) ends with its marker;
  // false when it has none. A part that is going is not listened to any more
  // without being told.
  bool ForgetMover(CPersistentObject* part, bool stopListening);
  // Every move entry ends with its marker, its member no longer listened to.
  void EndAll();
  // After a load: the moving members are listened to again.
  void ListenAgain();

private:
  COrvaneSaveData& m_state;
  CCurrentMoveList& m_moveList;
};
