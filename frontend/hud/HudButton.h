#pragma once
// CHudButton: a push button of the in-game interface, placed from a layout
// point at every layout refresh, whose tooltip names a control command with
// its current keys.

#include "core/ScalarProperties.h"
#include "ui/JPushButton.h"

#include <string>

class CHudButton : public CJPushButton
{
public:
  // Not linked into the parent (its caller adds it); the layout point (null
  // for none) is not owned and places the button at once and at every refresh.
  CHudButton(CJWindow* parent, const char* caption, const SIntPair* layoutPoint, CJPushButton* partner = nullptr);

  // -1 restores the push button's plain tooltip.
  void SetCommand(int command) { m_command = command; }
  int GetCommand() const { return m_command; }
  const SIntPair* GetLayoutPoint() const { return m_layoutPoint; }
  const std::string& GetTooltipText() const { return m_tooltipText; }

  void RefreshLayout() override;
  void OnHover(SUiPoint point) override;

protected:
  void PlaceAtLayoutPoint();

private:
  const SIntPair* m_layoutPoint;
  int m_command = -1;
  std::string m_tooltipText;
};
