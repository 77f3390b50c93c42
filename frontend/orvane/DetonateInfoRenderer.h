#pragma once
// CDetonateInfoRenderer: the remote mine's info bar: how many mines are
// placed, and a Detonate button, enabled while any is, whose click asks the
// host to set them all off.

#include "core/RefString.h"
#include "items/orvane/OrvaneInventoryInfoRenderer.h"

#include <cstdint>

class CJMenuButton;

class CDetonateInfoRenderer : public COrvaneInventoryInfoRenderer
{
  DECLARE_PERSISTENT(CDetonateInfoRenderer)
public:
  // The name of the placed mines, which the host sets off.
  static constexpr const char* kMineName = "Remote Mine";

  CDetonateInfoRenderer();
  ~CDetonateInfoRenderer() override;

  void Attach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  void Detach(CInfoBarWindow* bar, const COrvaneInventoryItemDefinition* definition) override;
  bool OnNotify(CInfoBarWindow* bar, CJWindow* sender, int code) override;
  void Update(float seconds) override;
  void DrawForeground(CInfoBarWindow* bar, CFrameInterface* target, const COrvaneInventoryItemDefinition* definition,
                      SIntPair point) override;

  CJMenuButton* GetButton() const { return m_button; }
  int GetMineCount() const { return m_count; }

private:
  SIntPair m_buttonPos{0, 0};
  SIntPair m_buttonTextPos{0, 0};
  CRefString m_buttonText;
  std::int32_t m_buttonFont = 0;
  SIntPair m_countTextPos{0, 0};
  CRefString m_countText;
  std::int32_t m_countFont = 0;
  SIntPair m_titlePos{0, 0};
  std::int32_t m_titleFont = 0;

  CJMenuButton* m_button = nullptr;
  CInfoBarWindow* m_bar = nullptr;
  int m_count = 0;
};
