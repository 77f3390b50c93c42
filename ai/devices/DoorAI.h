#pragma once
// CDoorAI: the AI of a door, an animated entity whose model has the sequences
// "Open", "Closed", "Opening" and "Closing" (one of the last two may be
// missing: the other is then played backwards). Door command messages drive a
// small state machine that animates the door, makes it solid from the start of
// closing until it has opened again, hurts what a closing or closed door
// catches, closes an open door after a timeout and runs the designer's actions
// before and after each change. A locked door refuses every request.
//
// Every setting and every countdown is a property, so a saved game resumes a
// door mid-movement. The actions it runs get the AI's own trigger part and
// instigator, the door itself for either that is unset.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CAction;
class CEntityAnimated;
class CNamedList;

class CDoorAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CDoorAI)
public:
  enum EDoorState : std::int32_t {
    DoorClosing = 0,
    DoorClosed = 1,
    DoorOpening = 2,
    DoorOpen = 3,
    DoorUnknown = 4,
  };
  // Hit points a closing or closed door deals are dealt in ticks this far apart.
  static constexpr float kPainInterval = 0.2f;

  // Takes the state from the owner's sequence: "Open" or "Closed"; any other
  // leaves it as loaded.
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  // The five door commands; for "Toggle Door", "Open Door" and "Close Door"
  // the message's handled byte carries the request's success.
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  // Whether the door blocks the other part in the test the segment describes.
  bool AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* segment) override;

  // Both answer whether the request was accepted.
  bool RequestOpen(CLayerPart* owner);
  bool RequestClose(CLayerPart* owner);

  EDoorState GetState() const { return static_cast<EDoorState>(m_state); }
  bool IsLocked() const { return m_isLocked != 0; }
  float GetTimeoutTimeLeft() const { return m_timeoutTimeLeft; }
  float GetFrameAdvance() const { return m_frameAdvance; }
  float GetNextPain() const { return m_nextPain; }

  // "Closing", "Closed", "Opening", "Open", "Unknown" (values 0 to 4).
  static CNamedList* GetDoorStateList();

private:
  // The sequence switch shared by both requests: the wanted sequence forwards,
  // else the other one backwards, from the frame that matches how far the
  // door has gone (doneFraction: 1 when at rest). False when the model has
  // neither sequence.
  bool PlayTowards(CEntityAnimated* door, const char* forwards, const char* backwards, float doneFraction);
  // How far the running movement has gone (the current frame's fraction, seen
  // from the end when the sequence plays backwards).
  float MovedFraction(const CEntityAnimated* door) const;
  void FinishOpening(CEntityAnimated* door);
  void FinishClosing(CEntityAnimated* door);
  void Animate(CEntityAnimated* door, float step);
  // One step of the closing-damage countdown; false when no tick is due.
  bool UpdateClosingDamage(CEntityAnimated* door, float step);
  // Hurts every part with hit points that touches the door; true when one was hurt.
  bool HurtTouchingParts(CEntityAnimated* door, float amount);
  void UpdateAutoClose(CLayerPart* owner, float step);
  bool RunAction(CLayerPart* owner, const TObjectPtr<CAction>& action);
  // Lock and unlock: false when the door already was so.
  bool SetLocked(CLayerPart* owner, bool locked);
  bool LetsCategoryThrough(const CLayerPart* owner, const CLayerPart* other) const;

  std::uint8_t m_isLocked = 0;
  TObjectPtr<CAction> m_allowOpenOrClose;
  TObjectPtr<CAction> m_beforeOpen;
  TObjectPtr<CAction> m_afterOpened;
  TObjectPtr<CAction> m_beforeClosed;
  TObjectPtr<CAction> m_afterClosed;
  TObjectPtr<CAction> m_afterLocked;
  TObjectPtr<CAction> m_afterUnlocked;
  float m_autoCloseTimeout = 0.0f;
  std::int32_t m_state = DoorUnknown;
  float m_timeoutTimeLeft = 0.0f;
  // Signed frames per second of the running sequence; 0 at rest.
  float m_frameAdvance = 0.0f;
  // Seconds to the next pain tick; negative when none is due.
  float m_nextPain = 0.0f;
  std::uint8_t m_triggeredByPlayers = 1;
  std::uint8_t m_triggeredByEnemies = 1;
};
