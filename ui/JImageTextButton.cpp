#include "ui/JImageTextButton.h"

CJImageTextButton::CJImageTextButton(CJWindow* parent, const char* caption, CFrame* image, CFrame* checkedImage)
    : CJMenuButton(image, checkedImage)
{
  constexpr int kCentred = 1;
  SetLabel(caption, 0, 0, parent != nullptr ? parent->GetFont() : nullptr, kCentred, -1);
}
