#pragma once
// COrvaneAlertsAndVision: what each player is alerted to and watches, as a
// role of the live state: the character a player's alert shows, and the
// player's vision cone, made on first use, attached to the part it watches
// and shown or hidden by the player's vision state. Both live in the
// players' records ("Net Player Info", saved with the live state, which
// holds them as its property); the live state listens to them so that a
// character or cone that dies or goes is forgotten.

#include <cstdint>

class CEntityAnimatedViewArea;
class CEntityCharacter;
class CLayer;
class CLayerPart;
class COrvaneNetSaveData;
class COrvaneSaveData;
class CPersistentObject;

class COrvaneAlertsAndVision
{
public:
  explicit COrvaneAlertsAndVision(COrvaneSaveData& state) : m_state(state) {}
  COrvaneAlertsAndVision(const COrvaneAlertsAndVision&) = delete;
  COrvaneAlertsAndVision& operator=(const COrvaneAlertsAndVision&) = delete;

  // --- Alerts ---
  // The character player p is alerted to; null for none or no such player.
  CEntityCharacter* GetCurrentAlert(int player) const;
  // For p (every player for -1) the alert becomes the character (listened to
  // until it dies, goes or is replaced); none clears it.
  void SetCurrentAlert(CEntityCharacter* character, int player);
  void ClearCurrentAlert(int player) { SetCurrentAlert(nullptr, player); }
  // Every player's alert is forgotten (play is left).
  void ForgetAlerts();

  // --- Vision cones ---
  // Player p's cone, made on first use: reset, neither Stationary nor
  // Active, listened to and marked with p. Null for no such player.
  CEntityAnimatedViewArea* EnsureVisionCone(int player);
  std::uint32_t GetVisionState(int player) const;
  // Stores the state; non-zero shows the cone (made when missing), 0 hides
  // an existing one; then the player is told the state.
  void SetVisionState(std::uint32_t state, int player);
  // p's cone watches the part (moving to its layer) and shows; none hides it.
  void AttachVisionCone(CLayerPart* part, int player);
  // Switches the vision off for every player whose "Vision Cone" is the
  // entity or watches it (a part that a player no longer may watch).
  void HideVisionConeOf(CLayerPart* cone);
  // Every player's cone on the layer leaves it and is deleted.
  void RemoveVisionConesOfLayer(CLayer* layer);
  // Moves p's cone to the next (or, backwards, the previous) enemy with a
  // state machine in p's view, in the order the map lists them, round at
  // the ends; the first one when the cone watches none of them. Nothing
  // without such an enemy or without a map for p.
  void ToggleMemberVisionCone(bool backwards, int player);

  // --- The records ---
  // The first player whose alert or vision cone the sender is: forgets it;
  // false when none is.
  bool ForgetAlertOrCone(CPersistentObject* sender, bool stopListening);
  // The record's vision cone (taken off its layer and deleted) and alert
  // are let go: the player leaves or the state goes.
  void Release(COrvaneNetSaveData& record);
  // After a load: every alert and vision cone is listened to again.
  void ListenAgain();

private:
  void SetAlertOf(COrvaneNetSaveData& record, CEntityCharacter* character);

  COrvaneSaveData& m_state;
};
