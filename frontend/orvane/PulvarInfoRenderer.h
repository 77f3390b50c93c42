#pragma once
// CPulvarInfoRenderer: the energy weapon's info bar: a power gauge revealed
// from the left by the weapon's energy, with a red tick at each end and
// between the shots a full store holds, the damage (or "---" when set to
// stun), the range, the overload time left, and two buttons: the setting
// and the overload, each sending its new state to the host. Until the info
// item is a weapon the buttons cannot be made, and every drawing tries again.

#include "core/RefString.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"

#include <cstdint>
#include <vector>

class CHudStateButton;
class COrvaneEnergyWeaponInventoryItem;

class CPulvarInfoRenderer : public COrvaneInventoryInfoRenderer
{
  DECLARE_PERSISTENT(CPulvarInfoRenderer)
public:
  static constexpr float kOverloadSeconds = 10.0f;
  static constexpr int kTickHeight = 4;

  CPulvarInfoRenderer();
  ~CPulvarInfoRenderer() override;

  void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  bool OnNotify(CInfoBarWindow* bar, CJWindow* sender, int code) override;
  void Update(float seconds) override;
  void DrawForeground(CInfoBarWindow* bar, CFrameInterface* target, const COrvaneInventoryItemDefinition* definition,
                      SIntPair point) override;

  CHudStateButton* GetSettingButton() const { return m_settingButton; }
  CHudStateButton* GetOverloadButton() const { return m_overloadButton; }
  bool IsWaiting() const { return m_waiting; }
  // The x of every tick of a gauge centred on x, w pixels wide, for a full
  // store of that many uses: both ends and one per use between, at most
  // one per pixel.
  static std::vector<int> TickPositions(int x, int w, float uses);

private:
  void MakeButtons(CInfoBarWindow* bar);
  void DrawGauge(CFrameInterface* target, int x, int y, const COrvaneEnergyWeaponInventoryItem& weapon);
  void DrawLines(CFrameInterface* target, const COrvaneEnergyWeaponInventoryItem& weapon);

  std::int32_t m_gaugeSequence = 0;
  std::int32_t m_cantFireSequence = 0;
  SIntPair m_indicatorPos{0, 0};
  SIntPair m_rangePos{0, 0};
  SIntPair m_damagePos{0, 0};
  std::int32_t m_font = 0;
  SIntPair m_overloadOffset{0, 0};
  SIntPair m_stunPos{0, 0};
  SIntPair m_stunTextPos{0, 0};
  CRefString m_stunOnText;
  std::int32_t m_stunOnFont = 0;
  CRefString m_stunOffText;
  std::int32_t m_stunOffFont = 0;
  SIntPair m_overloadPos{0, 0};
  SIntPair m_overloadTextPos{0, 0};
  CRefString m_overloadOnText;
  std::int32_t m_overloadOnFont = 0;
  CRefString m_overloadOffText;
  std::int32_t m_overloadOffFont = 0;

  bool m_waiting = true;
  float m_gaugePosition = 0.0f;
  CHudStateButton* m_settingButton = nullptr;
  CHudStateButton* m_overloadButton = nullptr;
  CInfoBarWindow* m_bar = nullptr;
};
