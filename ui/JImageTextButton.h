#pragma once
// CJImageTextButton: a button drawn as an image with a caption centred on it
// in the parent's font.

#include "ui/JMenuButton.h"

class CJImageTextButton : public CJMenuButton
{
public:
  // The button is not linked into the parent (its caller adds it).
  CJImageTextButton(CJWindow* parent, const char* caption, CFrame* image, CFrame* checkedImage);
};
