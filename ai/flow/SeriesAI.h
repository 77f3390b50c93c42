#pragma once
// CSeriesAI: runs a list of AIs one after another. The current AI reports
// "AI Done" to the owner part, which offers it to every AI of the part; the
// series then tells the current AI it is being deactivated and begins the
// next. After the last one it starts over or reports "AI Done" itself. The
// AIs stay in the list, so a repeated or restarted series begins them again.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CNamedList;

class CSeriesAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CSeriesAI)
public:
  enum EWhenDone : std::int32_t {
    WhenDoneRepeatSeries = 0,
    WhenDoneDoNothing = 1,
  };

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // Deactivates the current AI and begins the next one.
  void Advance(CLayerPart* owner);

  std::uint32_t GetAICount() const { return m_ais.GetCount(); }
  CLayerPartAI* GetAI(std::uint32_t index) const;
  // Appends an AI (or an empty entry for none); the list owns it.
  void AppendAI(CLayerPartAI* ai);
  // The index of the current AI; at or beyond the count when none runs.
  std::uint32_t GetCurrentIndex() const { return m_current; }
  // The current AI; none when the index is past the end or the entry empty.
  CLayerPartAI* GetCurrentAI() const { return GetAI(m_current); }
  void SetWhenDone(EWhenDone whenDone) { m_whenDone = whenDone; }
  void SetRestartNextBegin(bool restart) { m_restartNextBegin = restart ? 1 : 0; }

  // "Repeat Series" (0), "Do Nothing" (1).
  static CNamedList* GetWhenDoneList();

private:
  TArray<TObjectPtr<CLayerPartAI>> m_ais;
  std::uint32_t m_current = 0;
  std::int32_t m_whenDone = WhenDoneDoNothing;
  std::uint8_t m_restartNextBegin = 0;
};
