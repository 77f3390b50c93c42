/*
 * Runs a button whose pictures, caption, position, font and sounds come from outside data.
 * LoadImages takes the pictures from the shared frame table, and the destructor gives them up
 * according to the image mode. A state change only notes the old state and sets where the fades
 * start or end; Update moves them, and drawing blends pictures and caption from the values
 * reached. Caption text with a source is fetched again at each layout, while position and font are
 * read through their pointers when drawn.
 */
#include "ui/JMenuButton.h"

#include "core/LocalizedTextTable.h"
#include "core/RefString.h"
#include "graphics/Blitter.h"
#include "graphics/CaptionPlacement.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "graphics/InterfaceFrameTable.h"
#include "sound/SoundBank.h"
#include "ui/KeyActionLabel.h"
#include "ui/WindowResources.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr float kCaptionDimAlpha = 0.66f;
constexpr float kCaptionHighlightAlpha = 0.34f;

// The picture of folder/name, held, when the table lists it and it is not
// being loaded now; a button lacking an optional picture does without.
CFrame* AcquireOptionalInterfaceFrame(const char* folder, const std::string& name)
{
  CInterfaceFrameTable& frames = GetInterfaceFrameTable();
  return frames.FindName(folder, name.c_str()) >= 0 ? frames.AcquireFrame(folder, name.c_str()) : nullptr;
}

void PlayIndexedSound(const int* soundIndex)
{
  // A null reference and the index 0 both mean silence; the index is read only when the sound is
  // due.
  if (soundIndex != nullptr && *soundIndex != 0) {
    GetSoundBank().PlaySoundAt(*soundIndex);
  }
}
} // namespace

CJMenuButton::CJMenuButton(CJWindow* parent, const char* caption, const SIntPair* layoutPoint, CJPushButton* partner)
    : CJBitmapButton(parent, caption, partner), m_layoutPoint(layoutPoint)
{
}

CJMenuButton::CJMenuButton(CFrame* image, CFrame* checkedImage) : CJBitmapButton(nullptr, nullptr, nullptr)
{
  SetDefaultImage(image);
  SetPressedImage(checkedImage);
}

CJMenuButton::~CJMenuButton()
{
  ReleaseImages();
}

void CJMenuButton::ReleaseImages()
{
  // Only the state pictures follow the image mode: owned ones are deleted, table ones go back to
  // the table, and in the default mode they are left alone.
  for (int state = 0; state < StateCount; ++state) {
    CFrame* image = GetImage(state);
    if (image == nullptr) {
      continue;
    }
    if (m_imageMode == ImagesOwned) {
      delete image;
    } else if (m_imageMode == ImagesFromInterfaceTable) {
      GetInterfaceFrameTable().ReleaseFrame(image);
    }
  }
  // The held overlay came from the table whatever the mode says now. It has its own pointer
  // because SetOverlayImage can replace the one that is drawn.
  GetInterfaceFrameTable().ReleaseFrame(m_heldOverlay);
  m_heldOverlay = nullptr;
}

bool CJMenuButton::LoadImages(const char* folder, const char* pictureCaption)
{
  m_imageMode = ImagesFromInterfaceTable;
  std::string name;
  // With every '&' dropped, the caption "&Load Game" looks up "Load Game Default", "Load Game
  // Press" and so on.
  for (const char* c = pictureCaption != nullptr ? pictureCaption : ""; *c != '\0'; ++c) {
    if (*c != '&') {
      name += *c;
    }
  }
  // Looked up in full, remembered truncated.
  m_pictureName = name.substr(0, kPictureNameLength);
  CInterfaceFrameTable& frames = GetInterfaceFrameTable();
  CFrame* normal = frames.AcquireFrame(folder, (name + " Default").c_str());
  SetDefaultImage(normal);
  CFrame* pressed = frames.AcquireFrame(folder, (name + " Press").c_str());
  SetPressedImage(pressed);
  if (CFrame* disabled = AcquireOptionalInterfaceFrame(folder, name + " Disable")) {
    SetDisabledImage(disabled);
  }
  if (CFrame* hover = AcquireOptionalInterfaceFrame(folder, name + " Hover")) {
    SetHoverImage(hover);
  }
  m_heldOverlay = AcquireOptionalInterfaceFrame(folder, name + " Overlay");
  if (m_heldOverlay != nullptr) {
    SetOverlayImage(m_heldOverlay);
  }
  return normal != nullptr && pressed != nullptr;
}

void CJMenuButton::SetLabel(const CRefString* captionSource, const SIntPair* captionPosition, const int* fontIndex,
                            int justification, int acceleratorRequest)
{
  m_captionSource = captionSource;
  m_captionPosition = captionPosition;
  m_captionFont = fontIndex;
  m_captionJustification = justification;
  m_acceleratorRequest = acceleratorRequest;
  // Drops the font of an earlier fixed label, which CaptionFont would otherwise still return when
  // fontIndex is null.
  m_fixedFont = nullptr;
  if (captionSource != nullptr) {
    SetLabelText(captionSource, acceleratorRequest);
  }
}

void CJMenuButton::SetLabel(const char* text, int dx, int dy, CFont* font, int justification, int accelerator)
{
  m_captionSource = nullptr;
  m_captionFont = nullptr;
  // Without a font of its own the caption takes the button's.
  m_fixedFont = font != nullptr ? font : GetFont();
  m_captionPosition = &m_fixedCaptionPosition;
  m_captionJustification = justification;
  SetCaption(text, kAcceleratorFromCaption);
  // SetCaption has already removed the '&' signs and may have set an accelerator; here -1 asks for
  // none, so the underline and the key are both cleared again.
  if (accelerator == kAcceleratorFromCaption) {
    m_acceleratorIndex = kNoUnderline;
    SetAccelerator(0);
  }
  // The caption's capitals are centred in height (dy below that), and a
  // centred one sits dx right of the centre.
  const int top =
      m_fixedFont != nullptr ? CCaptionPlacement::GetCentredTop(*m_fixedFont, GetHeight()) : GetHeight() / 2;
  // GetCaptionOrigin subtracts x for a centred caption, hence the minus: with dx 5, a button 100
  // wide and a text 40 wide, the caption starts at 30 + 5 = 35. The height is the one at this
  // call, so size the button first.
  m_fixedCaptionPosition = SIntPair{justification == CJPushButton::kJustifyCentre ? -dx : dx, dy + top};
}

void CJMenuButton::SetLabelText(const CRefString* captionSource, int acceleratorRequest)
{
  SetCaption(captionSource != nullptr ? Translate(captionSource->GetText()) : "", acceleratorRequest);
}

void CJMenuButton::SetCaption(const char* text, int acceleratorRequest)
{
  m_caption.clear();
  int index = acceleratorRequest;
  if (acceleratorRequest == kAcceleratorFromCaption) {
    index = kNoUnderline;
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
      if (*c != '&') {
        m_caption += *c;
      } else if (index == kNoUnderline) {
        // The length of the text so far is the index of the character that follows: "Save &As"
        // gives 5, the 'A'. Later '&' signs are dropped without effect.
        index = static_cast<int>(m_caption.size());
      }
    }
  } else {
    m_caption = text != nullptr ? text : "";
  }
  // An index at or past the end gives no accelerator, so "Play&" (index 4, length 4) has none, nor
  // has an empty caption.
  if (index >= 0 && index < static_cast<int>(m_caption.size())) {
    m_acceleratorIndex = index;
    SetAccelerator(
        static_cast<char>(std::toupper(static_cast<unsigned char>(m_caption[static_cast<std::size_t>(index)]))));
  } else {
    m_acceleratorIndex = kNoUnderline;
    SetAccelerator(0);
  }
}

void CJMenuButton::SetOverlayImage(CFrame* overlay)
{
  m_overlay = overlay;
  if (overlay != nullptr) {
    SetSize(std::max(GetWidth(), overlay->GetWidth()), std::max(GetHeight(), overlay->GetHeight()));
  }
}

void CJMenuButton::RefreshLayout()
{
  if (m_layoutPoint != nullptr) {
    MoveTo(m_layoutPoint->x, m_layoutPoint->y);
  }
  if (m_captionSource != nullptr) {
    SetLabelText(m_captionSource, m_acceleratorRequest);
  }
  FitToImages();
  CJWindow::RefreshLayout();
}

void CJMenuButton::OnHover(SUiPoint point)
{
  if (m_keyAction != -1) {
    m_keyActionLabel = GetKeyActionLabel(m_keyAction);
    ShowTooltip(-1, m_keyActionLabel.c_str(), -1, 0);
    return;
  }
  if (!m_helpText.empty()) {
    ShowTooltip(-1, m_helpText.c_str(), -1, 0);
    return;
  }
  CJPushButton::OnHover(point);
}

void CJMenuButton::PlayClickSound()
{
  PlayIndexedSound(m_pressSound);
}

void CJMenuButton::OnHoverEnter()
{
  PlayIndexedSound(m_hoverSound);
}

void CJMenuButton::SetState(int state)
{
  // The old state must be read before the base class stores the new one. Inverting the fade keeps
  // the outgoing picture's strength: a fade interrupted at 0.3 goes on from 0.7, where that
  // picture still has 0.3; a finished fade restarts from 0.
  m_previousState = GetState();
  // A change during a running fade continues from the complementary point.
  m_crossFade = 1.0f - m_crossFade;
  m_highlightTarget = state == StateDisabled || state == StateDefault ? 0.0f : 1.0f;
  CJBitmapButton::SetState(state);
}

void CJMenuButton::Update(float seconds)
{
  // At the default speed a frame of 0.016 seconds gives a step of 1600, which ends the fades at
  // once; a speed of 4 takes a quarter of a second. The clamp lands on exactly 1, the value
  // DrawImage compares with.
  const float step = seconds * m_fadeSpeed;
  m_crossFade = std::min(m_crossFade + step, 1.0f);
  if (m_highlight < m_highlightTarget) {
    m_highlight = std::min(m_highlight + step, m_highlightTarget);
  } else if (m_highlight > m_highlightTarget) {
    m_highlight = std::max(m_highlight - step, m_highlightTarget);
  }
}

void CJMenuButton::DrawImage(CFrameInterface* target, CFrame* image)
{
  CBlitter& blitter = GetWindowResources().GetInterfaceBlitter();
  // Other interface drawing uses this blitter too, so its alpha is saved here and put back at the
  // end.
  const float alpha = blitter.GetAlpha();
  const int x = GetScrollX() + (GetWidth() - image->GetWidth()) / 2;
  const int y = GetScrollY() + (GetHeight() - image->GetHeight()) / 2;
  if (m_crossFade != 1.0f) {
    if (CFrame* previous = GetImage(m_previousState)) {
      blitter.SetAlpha((1.0f - m_crossFade) * alpha);
      target->DrawFrame(previous, x, y, &blitter);
    } else {
      m_crossFade = 1.0f;
    }
    blitter.SetAlpha(m_crossFade);
  }
  if (alpha != 0.0f) {
    target->DrawFrame(image, x, y, &blitter);
  }
  blitter.SetAlpha(alpha);
}

CFont* CJMenuButton::CaptionFont() const
{
  if (m_captionFont == nullptr) {
    return m_fixedFont;
  }
  CFontTable& fonts = GetFontTable();
  // With five fonts, an index of 7 or -1 falls back to font 0; an empty table gives null, and Draw
  // then leaves out the caption.
  const int index = *m_captionFont >= 0 && *m_captionFont < fonts.GetEntryCount() ? *m_captionFont : 0;
  return fonts.GetEntryCount() > 0 ? fonts.GetFont(index) : nullptr;
}

SIntPair CJMenuButton::GetCaptionOrigin() const
{
  const SIntPair position = m_captionPosition != nullptr ? *m_captionPosition : SIntPair{0, 0};
  const CFont* font = CaptionFont();
  const int width = font != nullptr ? font->GetTextWidth(m_caption.c_str(), -1) : 0;
  // In a button 200 wide, a text 60 wide with x 10 starts at 60 when centred, at 130 when
  // right-justified and at 10 otherwise.
  switch (m_captionJustification) {
  case CJPushButton::kJustifyCentre:
    return SIntPair{(GetWidth() - width) / 2 - position.x, position.y};
  case CJPushButton::kJustifyRight:
    return SIntPair{GetWidth() - position.x - width, position.y};
  default:
    return position;
  }
}

void CJMenuButton::Draw(CFrameInterface* target)
{
  CJBitmapButton::Draw(target);
  CFont* font = CaptionFont();
  if (target == nullptr || font == nullptr) {
    DrawOverlay(target);
    return;
  }
  const float alpha = GetWindowResources().GetInterfaceBlitter().GetAlpha();
  DrawCaption(target, *font, alpha);
  if (m_acceleratorIndex != kNoUnderline && IsEnabled()) {
    DrawUnderline(target, *font, alpha);
  }
  DrawOverlay(target);
}

void CJMenuButton::DrawCaption(CFrameInterface* target, CFont& font, float alpha)
{
  CBlitter* blitter = font.GetFontBlitter();
  const float previous = blitter != nullptr ? blitter->GetAlpha() : 1.0f;
  if (blitter != nullptr) {
    // Runs from 0.66 of the given alpha at rest to all of it at full highlight; halfway it is
    // 0.83.
    blitter->SetAlpha(alpha * (kCaptionDimAlpha + kCaptionHighlightAlpha * m_highlight));
  }
  const SIntPair origin = GetCaptionOrigin();
  font.DrawString(target, GetScrollX() + origin.x, GetScrollY() + origin.y, m_caption.c_str(),
                  CJPushButton::kJustifyLeft);
  if (blitter != nullptr) {
    blitter->SetAlpha(previous);
  }
}

void CJMenuButton::DrawUnderline(CFrameInterface* target, const CFont& font, float alpha)
{
  const SIntPair origin = GetCaptionOrigin();
  const auto index = static_cast<std::size_t>(m_acceleratorIndex);
  // The bar is one pixel shorter than the character at either end: origin 20, 30 pixels of text
  // before it and a character 10 wide give 51 to 59. The index must lie inside the caption, so
  // Draw skips kNoUnderline.
  const int left = origin.x + font.GetTextWidth(m_caption.c_str(), m_acceleratorIndex) + 1;
  const int right = left + font.GetCharWidth(static_cast<unsigned char>(m_caption[index])) - 2;
  const int position = m_captionPosition != nullptr ? m_captionPosition->y : 0;
  // Kept on the button's last row at the lowest: y 4 with a font 20 high gives 25, but 23 in a
  // button 24 high.
  const int y = std::min(position + font.GetHeight() + 1, GetHeight() - 1);
  const CColor& text = GetColor(kTextColor);
  const CColor color(text.GetRed(), text.GetGreen(), text.GetBlue(),
                     static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  const CRect bar(GetScrollX() + left, GetScrollY() + y, GetScrollX() + right, GetScrollY() + y + 1);
  target->FillRect(bar, &color);
}

void CJMenuButton::DrawOverlay(CFrameInterface* target)
{
  // Depends on the hover itself, not on the button's state, and accepts a null target because Draw
  // passes one on.
  if (target == nullptr || m_overlay == nullptr || !IsHovered()) {
    return;
  }
  const int x = GetScrollX() + (GetWidth() - m_overlay->GetWidth()) / 2;
  const int y = GetScrollY() + (GetHeight() - m_overlay->GetHeight()) / 2;
  target->DrawFrame(m_overlay, x, y, &GetWindowResources().GetInterfaceBlitter());
}
