#pragma once
// A dialog of 20 real controls on a 640 x 480 screen of 16 bits: push
// buttons, sliders, edit fields, labels and horizontal scroll bars in turn,
// 140 x 40 each in a grid of 4 x 5, over a patterned window texture. The
// top third of the screen (8 controls) is where the game's view lies in play.

#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "ui/JEditField.h"
#include "ui/JPushButton.h"
#include "ui/JScrollBar.h"
#include "ui/JSlider.h"
#include "ui/JStaticText.h"
#include "ui/JWindow.h"
#include "ui/WindowResources.h"

#include <cstdint>
#include <vector>

// The dialog's font: every glyph a 6 x 11 block with a transparent column
// and row, so that text costs what a real font's glyph blits cost.
class CKitDialogFont : public CFont
{
public:
  CKitDialogFont()
  {
    const CColor ink(230, 230, 230, 255);
    for (unsigned code = GetFirstCode(); code <= GetLastCode(); ++code) {
      auto* glyph = new CFrame;
      glyph->Create(7, 12, 16);
      glyph->Clear();
      glyph->FillRect(CRect(0, 1, 6, 12), &ink);
      AddFrame(glyph);
    }
  }
};

class CKitDialogScene
{
public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kControls = 20;
  static constexpr int kTextureSize = 32;

  // The game's view in play: the top third of the screen.
  static CRect TopThird() { return CRect(0, 0, kWidth, kHeight / 3); }

  // A 32 x 32 texture of many colours, so that every channel level is drawn.
  static void FillTexture(CFrame& texture)
  {
    texture.Create(kTextureSize, kTextureSize, 16);
    for (int y = 0; y < kTextureSize; ++y) {
      auto* row = reinterpret_cast<std::uint16_t*>(texture.GetPixelAddress(0, y));
      for (int x = 0; x < kTextureSize; ++x) {
        row[x] = static_cast<std::uint16_t>((x * 2113 + y * 977) & 0xFFFF);
      }
    }
  }

  // Every control tracks its drawing or none does. The toolkit's textures
  // are the patterned one; the first pass is left to the caller.
  explicit CKitDialogScene(bool tracked) : root(&screen, &font)
  {
    screen.Create(kWidth, kHeight, 16);
    FillTexture(GetWindowResources().GetFrame(CWindowResources::WindowTexture));
    FillTexture(GetWindowResources().GetFrame(CWindowResources::InactiveWindowTexture));
    for (int i = 0; i < kControls; ++i) {
      CJWindow* control = MakeControl(i);
      const int x = 20 + (i % 4) * 150;
      const int y = 20 + (i / 4) * 90;
      control->SetRect(CRect(x, y, x + 140, y + 40));
      root.AddChild(control, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
      control->EnableDirtyRectTracking(tracked);
      controls.push_back(control);
    }
  }
  CKitDialogScene(const CKitDialogScene&) = delete;
  CKitDialogScene& operator=(const CKitDialogScene&) = delete;

  CKitDialogFont font;
  CFrame screen;
  CJScreenWindow root;
  // In grid order: kind i % 5 of MakeControl.
  std::vector<CJWindow*> controls;

private:
  CJWindow* MakeControl(int index)
  {
    switch (index % 5) {
    case 0:
      return new CJPushButton(&root, "Apply changes");
    case 1: {
      auto* slider = new CJSlider(&root, 10, 1);
      slider->SetValue(4, true);
      return slider;
    }
    case 2:
      return new CJEditField(&root, "Squad one");
    case 3:
      return new CJStaticText(&root, "Volume of the voices", false);
    default: {
      auto* bar = new CJScrollBar(&root, CJScrollBar::kHorizontal);
      bar->SetRange(0.0f, 100.0f);
      bar->SetValue(30.0f, true);
      return bar;
    }
    }
  }
};
