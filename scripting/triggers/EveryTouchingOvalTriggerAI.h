#pragma once
// CEveryTouchingOvalTriggerAI: keeps every part of its categories that is
// inside an ellipse around its owner, in order of arrival, and runs "Enter
// Action" once for each part that comes in and "Exit Action" once for each
// that leaves. It checks ten times a second whatever the step length; all
// exits of a check come before its arrivals.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>
#include <vector>

struct CRect;
class CAction;

class CEveryTouchingOvalTriggerAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CEveryTouchingOvalTriggerAI)
public:
  CEveryTouchingOvalTriggerAI() = default;
  ~CEveryTouchingOvalTriggerAI() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // --- New virtual operation ---
  virtual bool GetBounds(CLayerPart* owner, CRect& bounds, int& kind);

  void SetEnterAction(CAction* action);
  void SetExitAction(CAction* action);
  void SetTriggeredBy(std::uint32_t categories) { m_triggeredBy = categories; }
  void SetXRadius(float radius) { m_xRadius = radius; }
  std::uint32_t GetTouchingCount() const { return m_touching.GetCount(); }
  CLayerPart* GetTouching(std::uint32_t index) const;
  float GetCheckTime() const { return m_checkTime; }

private:
  bool IsInside(CLayerPart* owner, CLayerPart* part) const;
  bool Holds(const CLayerPart* part) const;
  void Append(CLayerPart* part);
  void RemoveAt(std::uint32_t index);
  // Joins the listener lists of parts a file put into the array.
  void ListenToAll();

  TObjectPtr<CAction> m_enterAction;
  TObjectPtr<CAction> m_exitAction;
  std::uint32_t m_triggeredBy = 0;
  TArray<TObjectRef<CLayerPart>> m_touching;
  float m_xRadius = 30.0f;
  float m_yxRatio = 0.71276593f;
  float m_checkTime = 0.1f;
  // The parts whose listener lists this AI is on (run-time links, not data).
  std::vector<CLayerPart*> m_listening;
};
