#pragma once
// CHudImageButton: an in-game interface button that shows one of several
// images and steps to the next on every click, wrapping around; it can show
// an override image instead. The current image is the push button's checked
// value. The images are interface frames, not owned; the button takes the
// size of the widest and tallest.

#include "frontend/hud/HudButton.h"

#include <vector>

class CFrame;

class CHudImageButton : public CHudButton
{
public:
  // No images, index 0, no override.
  CHudImageButton(CJWindow* parent, const char* caption, const SIntPair* layoutPoint);

  // Appends the image (none keeps the slot) and fits the size.
  void AddImage(CFrame* image);
  void ClearImages();
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  void SetOverrideImage(CFrame* image) { m_override = image; }
  void ShowOverride(bool shown) { m_overrideShown = shown; }
  bool IsOverrideShown() const { return m_overrideShown; }
  // The push button's SetChecked; an index at or past the image count is 0.
  void SetChecked(int index) override;
  // The image this draw shows: the next one while pressed with the pointer
  // on it, else the override when shown and set, else the current one.
  CFrame* GetShownImage() const;
  // The index of the image or caption this draw shows.
  int GetShownIndex() const;

  // The next image (wrapping); the override is hidden; the parent is told (code 0).
  void OnClick() override;
  void Draw(CFrameInterface* target) override;
  void DrawFocusFrame(CFrameInterface* /*target*/, const CColor& /*color*/) override {}
  void RefreshLayout() override;

private:
  void FitToImages();

  std::vector<CFrame*> m_images;
  CFrame* m_override = nullptr;
  bool m_overrideShown = false;
};
