#pragma once
// CJMenuButton: the button of every data-laid-out screen. A bitmap button
// whose four state pictures come from the interface frame table under a name
// made of its caption, whose position, caption, caption position, font and
// sounds are references into a menu definition (read again at every layout,
// draw or play, so the data must outlive the button), and which cross-fades
// from one state picture to the next and brightens its caption while it is
// hovered or pressed. It can show the label of a key action as its tooltip.

#include "core/ScalarProperties.h"
#include "ui/JBitmapButton.h"

#include <string>

class CFont;
class CFrame;
class CRefString;

class CJMenuButton : public CJBitmapButton
{
public:
  // How the destructor releases the four state pictures.
  enum EImageMode { ImagesNotOwned, ImagesOwned, ImagesFromInterfaceTable };
  static constexpr int kAcceleratorFromCaption = -1;
  static constexpr int kNoUnderline = 255;
  static constexpr int kPictureNameLength = 31;
  // A fade speed that ends every fade within one update.
  static constexpr float kInstantFadeSpeed = 100000.0f;

  // Not linked into the parent: the screen adds it. The layout point (null
  // for none) places the button at every RefreshLayout.
  CJMenuButton(CJWindow* parent, const char* caption, const SIntPair* layoutPoint, CJPushButton* partner);
  // A button on pictures its screen chose itself: the normal picture and the
  // one shown pressed or checked (either may be null); not owned.
  CJMenuButton(CFrame* image, CFrame* checkedImage);
  ~CJMenuButton() override;

  // Takes the pictures "<name> Default" and "<name> Press" (a name the table
  // does not list is fatal there) and, when listed, " Disable", " Hover" and
  // " Overlay", the name being the caption without its '&' signs. True when
  // the default and press pictures were found.
  bool LoadImages(const char* folder, const char* pictureCaption);
  // The caption is drawn from these references (all may be null; without a
  // font index no caption is drawn); a caption source is read at once.
  void SetLabel(const CRefString* captionSource, const SIntPair* captionPosition, const int* fontIndex,
                int justification, int acceleratorRequest);
  // A fixed caption (not translated) in a font of the screen's choosing (the
  // button's own when null), at
  // (dx, dy) from the left (justification 0) or the centre (1), centred in
  // height; an accelerator of -1 underlines nothing, any other underlines the
  // character after the caption's first '&'.
  void SetLabel(const char* text, int dx, int dy, CFont* font, int justification, int accelerator);
  // The translated caption source: request -1 removes every '&' and takes
  // the position of the first as the accelerator; another request keeps the
  // '&' signs and is itself the index.
  void SetLabelText(const CRefString* captionSource, int acceleratorRequest);
  // Stored and grown to (never shrunk); not owned, not released.
  void SetOverlayImage(CFrame* overlay);
  void SetPressSound(const int* soundIndex) { m_pressSound = soundIndex; }
  void SetHoverSound(const int* soundIndex) { m_hoverSound = soundIndex; }
  void SetFadeSpeed(float speed) { m_fadeSpeed = speed; }
  void SetImageMode(int mode) { m_imageMode = mode; }
  void SetKeyAction(int keyAction) { m_keyAction = keyAction; }
  void SetHelpText(const char* text) { m_helpText = text != nullptr ? text : ""; }

  const std::string& GetPictureName() const { return m_pictureName; }
  int GetKeyAction() const { return m_keyAction; }
  const std::string& GetHelpText() const { return m_helpText; }
  // The caption as drawn (translated, without the '&' taken as accelerator).
  const std::string& GetLabel() const { return m_caption; }
  // 255 when the caption has no accelerator.
  int GetAcceleratorIndex() const { return m_acceleratorIndex; }
  int GetPreviousState() const { return m_previousState; }
  float GetCrossFade() const { return m_crossFade; }
  float GetHighlight() const { return m_highlight; }
  CFrame* GetOverlayImage() const { return m_overlay; }
  // Where and how wide the caption is drawn, in the button's coordinates.
  SIntPair GetCaptionOrigin() const;
  // The font the caption is drawn in; null when none is set.
  CFont* GetCaptionFont() const { return CaptionFont(); }

  // The fades; the button has no children to pass the update on to.
  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  void RefreshLayout() override;
  void OnHover(SUiPoint point) override;
  void PlayClickSound() override;
  void OnHoverEnter() override;
  // A change starts the cross-fade from the picture shown before.
  void SetState(int state) override;
  // The picture of the previous state fading out under the current one.
  void DrawImage(CFrameInterface* target, CFrame* image) override;

private:
  void ReleaseImages();
  void SetCaption(const char* text, int acceleratorRequest);
  CFont* CaptionFont() const;
  void DrawCaption(CFrameInterface* target, CFont& font, float alpha);
  void DrawUnderline(CFrameInterface* target, const CFont& font, float alpha);
  void DrawOverlay(CFrameInterface* target);

  std::string m_pictureName;
  int m_previousState = StateHover;
  float m_crossFade = 0.0f;
  float m_highlightTarget = 0.0f;
  float m_highlight = 0.0f;
  float m_fadeSpeed = kInstantFadeSpeed;
  const int* m_pressSound = nullptr;
  const int* m_hoverSound = nullptr;
  int m_imageMode = ImagesNotOwned;
  const SIntPair* m_layoutPoint = nullptr;
  const SIntPair* m_captionPosition = nullptr;
  const int* m_captionFont = nullptr;
  std::string m_caption;
  const CRefString* m_captionSource = nullptr;
  int m_acceleratorRequest = kAcceleratorFromCaption;
  int m_acceleratorIndex = kNoUnderline;
  int m_captionJustification = 0;
  CFrame* m_overlay = nullptr;
  // The overlay picture LoadImages took from the interface table, held until the button goes.
  CFrame* m_heldOverlay = nullptr;
  int m_keyAction = -1;
  std::string m_keyActionLabel;
  std::string m_helpText;
  // The fixed caption's own position and font.
  SIntPair m_fixedCaptionPosition{0, 0};
  CFont* m_fixedFont = nullptr;
};
