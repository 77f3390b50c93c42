#pragma once
// CMouseConfigPanel: the mouse page of the key configuration screen: the
// mouse picture with what each button does under the current control
// scheme, the "Reverse Mouse Buttons" switch that swaps the two buttons,
// and a help text for the button area under the pointer. The wheel area
// reads "Custom" once the inventory commands left the wheel.

#include "ui/InterfacePicture.h"
#include "ui/JLayoutWindow.h"

class CControlMapper;
class CFont;
class CJStaticText;
class CJSwitchButton;
class COrvaneConfigControlMenu;
struct SIntPair;

class CMouseConfigPanel : public CJLayoutWindow
{
public:
  // The layout's texts of one control scheme, by the switch's index.
  struct SScheme {
    int value;
    const char* leftText;
    const char* rightText;
    const char* wheelText;
    const char* leftHelp;
    const char* rightHelp;
    const char* wheelHelp;
  };
  static constexpr int kSchemeCount = 2;

  // Not linked into the parent (its caller adds it). The layout may be null.
  CMouseConfigPanel(CJWindow* parent, COrvaneConfigControlMenu* layout, CControlMapper* mapper);
  ~CMouseConfigPanel() override;

  CJSwitchButton* GetReverseSwitch() const { return m_reverseSwitch; }
  CJStaticText* GetTitle() const { return m_title; }
  // Null without one.
  const char* GetHelpText() const { return m_helpText; }
  const SScheme& GetScheme(int index) const { return m_schemes[index]; }
  // The scheme's wheel text, or the translated "Custom" when either
  // inventory command left the wheel.
  const char* WheelText(const SScheme& scheme) const;
  // Checks the switch entry of that scheme value, telling no one.
  void SetSchemeShown(int value);

  void DrawFace(CFrameInterface* target) override;
  bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor) override;
  void OnNotify(CJWindow* sender, int code) override;
  void RefreshLayout() override;

private:
  void FillSchemes();
  // The index whose value is the scheme; 0 when none is.
  int IndexOfScheme(int value) const;
  const SScheme& CurrentScheme() const;
  bool InArea(SUiPoint point, const SIntPair& position, const SIntPair& size) const;
  void DrawAreaText(CFrameInterface* target, const SIntPair& position, const SIntPair& size, const char* text) const;

  COrvaneConfigControlMenu* m_layout;
  CControlMapper* m_mapper;
  CFont* m_font;
  CJSwitchButton* m_reverseSwitch = nullptr;
  CInterfacePicture m_mousePicture;
  CJStaticText* m_title = nullptr;
  const char* m_helpText = nullptr;
  SScheme m_schemes[kSchemeCount] = {};
};
