/*
 * Implements a tree of windows and the screen window at its root. A window stores its rectangle in
 * its parent's content coordinates; SetRect derives the screen, clipped and clipping rectangles
 * from the parent and repeats this for the children. Once a pass the root's Update takes mouse and
 * keyboard input, sends it down the child lists from the front, updates the tree and deletes the
 * closed windows. Drawing goes from back to front through a proxy that holds offset and clip.
 * Windows share the toolkit state, and the active ones form a chain along the front children.
 */
#include "ui/JWindow.h"

#include "core/ApplicationScreen.h"
#include "core/GameApplication.h"
#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "core/MouseState.h"
#include "core/SettingsFile.h"
#include "core/StringUtil.h"
#include "core/Timing.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "graphics/MouseCursor.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/RecordingFrame.h"
#include "graphics/TileBlitters.h"
#include "sound/SoundBank.h"
#include "ui/CursorTable.h"
#include "ui/DirtyRectTracker.h"
#include "ui/DisabledDimming.h"
#include "ui/ToolkitState.h"
#include "ui/WindowDrawState.h"
#include "ui/WindowResources.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kDefaultSpacingUnits = 4;
constexpr int kDefaultTextMarginUnits = 2;
constexpr int kCascadeStep = 10;
// A saved size beyond this is damaged: refused, so that no edge overflows.
constexpr int kLargestSavedSize = 1 << 16;
// Without a parent a restored window is kept on a screen of the default size
// when the application has no screen.
constexpr int kDefaultScreenWidth = 640;
constexpr int kDefaultScreenHeight = 480;
constexpr int kNoUnderline = 255;
constexpr int kBevelLeft = 1;
constexpr int kBevelTop = 2;
constexpr int kBevelRight = 4;
constexpr int kBevelBottom = 8;

CRect Intersection(const CRect& a, const CRect& b)
{
  // Rectangles that do not overlap would give crossed edges: 0-10 and 20-30 yield left 20 and
  // right 10. Those are replaced by a default rectangle.
  const CRect cut(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
  return cut.IsEmpty() ? CRect() : cut;
}

CRect Moved(const CRect& rect, int dx, int dy)
{
  return CRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

bool Contains(const CRect& rect, SUiPoint point)
{
  // The right and bottom edges are outside: 0-10 holds 9 but not 10, so two adjoining windows
  // never both claim a point.
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

int Width(const CRect& rect)
{
  return rect.right - rect.left;
}

int Height(const CRect& rect)
{
  return rect.bottom - rect.top;
}

void SetMouseCursorIfNew(CSequence* cursor)
{
  CMouseState& mouse = GetMouseState();
  // A null cursor means that no window chose one, and the present cursor stays.
  if (cursor != nullptr && cursor != mouse.GetCursor()) {
    SetMouseCursor(cursor);
  }
}

const char* SettingsFile()
{
  return GetSettingsFileName();
}

void ScreenSize(int& width, int& height)
{
  const CGameApplication* application = GetApplication();
  const CApplicationScreen* screen = application != nullptr ? application->GetScreen() : nullptr;
  width = screen != nullptr ? screen->GetScreenWidth() : kDefaultScreenWidth;
  height = screen != nullptr ? screen->GetScreenHeight() : kDefaultScreenHeight;
}
} // namespace

CJWindow::CJWindow(CJWindow* parent, const char* text)
{
  // The parent only lends its font and transparency here. m_parent stays null until AddChild or
  // AddChildFront links the window.
  if (parent != nullptr) {
    m_font = parent->m_font;
    m_transparent = parent->m_transparent;
  }
  GetWindowResources().LoadForFirstWindow();
  SToolkitState& toolkit = GetToolkitState();
  const int unit = GetUnit();
  // The first window sets the shared margin from its own unit; later ones take it over as it is,
  // including a value set since by SetTextMargin.
  if (!toolkit.defaultTextMarginSet) {
    toolkit.defaultTextMargin = kDefaultTextMarginUnits * unit;
    toolkit.defaultTextMarginSet = true;
  }
  m_textMargin = toolkit.defaultTextMargin;
  // In pixels: font height 10 gives a unit of 2 and a spacing of 8.
  m_spacingX = kDefaultSpacingUnits * unit;
  m_spacingY = kDefaultSpacingUnits * unit;
  m_colors[kBackgroundColor] = CColor(0, 0, 0, 255);
  m_colors[kLineColor] = CColor(186, 186, 186, 255);
  m_colors[kTextColor] = CColor(63, 154, 255, 255);
  m_colors[kFocusColor] = CColor(96, 86, 79, 255);
  m_colors[kSelectionColor] = CColor(77, 62, 53, 255);
  m_colors[kFrameColor] = CColor(0, 0, 0, 255);
  if (text != nullptr) {
    // Called from a constructor, this runs the version of this class, not that of a derived class.
    SetText(text);
  }
}

CJWindow::~CJWindow()
{
  SToolkitState& toolkit = GetToolkitState();
  toolkit.forceRedraw = true;
  // The root may hold a repeat for this window, and that pointer must be gone before the memory
  // is. The root itself is left out, as it is being destroyed.
  if (toolkit.screenWindow != nullptr && toolkit.screenWindow != this) {
    toolkit.screenWindow->ForgetWindow(this);
  }
  if (m_hasSettingsSection) {
    SaveSettings(m_settingsSection.c_str(), m_saveSize);
  }
  // Each child's destruction unlinks it from this window.
  while (!m_children.empty()) {
    // The loop ends because the child's destructor calls RemoveChild on this window. A child
    // destructor that left the link in place would make it run on with a dead pointer.
    delete m_children.front();
  }
  if (m_parent != nullptr) {
    m_parent->RemoveChild(this);
  }
}

void CJWindow::Update(float seconds)
{
  // A child may open or close windows while it updates: walk a copy and
  // skip the children that left this window on the way.
  const std::vector<CJWindow*> children = m_children;
  for (CJWindow* child : children) {
    if (child->m_parent == this) {
      child->Update(seconds);
    }
  }
  // The content may have changed since the last pass, so the scroll offsets are checked again
  // against the bars that are now needed.
  if (m_scroll != nullptr && m_scroll->automatic) {
    LayoutScrollBars();
  }
}

void CJWindow::Draw(CFrameInterface* target)
{
  if (m_parent == nullptr && target != nullptr) {
    m_drawn = true;
  }
  auto* proxy = dynamic_cast<COffsetClippedProxyFrame*>(target);
  if (proxy == nullptr) {
    if (target != nullptr) {
      COffsetClippedProxyFrame own(target);
      // Content coordinates become frame coordinates by subtracting the offset. A window at 100
      // scrolled by 20 has offset -80, so its content at 20 is drawn at 20 + 80 = 100.
      own.SetOffset(GetScrollX() - m_absoluteRect.left, GetScrollY() - m_absoluteRect.top);
      own.SetClipRect(m_clipRect);
      // Not the override again: it has drawn its face already.
      CJWindow::Draw(&own);
    }
    return;
  }
  if (!m_firstDrawDone) {
    // Set before the notification, so a draw started by the handler does not notify again.
    m_firstDrawDone = true;
    OnNotify(nullptr, kNotifyFirstDraw);
  }
  // A child may close windows while it draws: walk a copy and skip the
  // children that left this window on the way.
  const std::vector<CJWindow*> children = m_children;
  // The first child is the frontmost, so it is drawn last, over the others.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->m_parent == this) {
      DrawChild(*proxy, *it);
    }
  }
  DrawScrollBarCorner(*proxy);
  if (m_parent == nullptr) {
    // The root clears the request after the whole tree has been drawn; a child clearing it would
    // hide it from the siblings still to come.
    GetToolkitState().forceRedraw = false;
  }
}

void CJWindow::DrawChild(COffsetClippedProxyFrame& target, CJWindow* child)
{
  const CRect& clipped = child->m_clippedRect;
  // Nothing of the child can show when its visible part ends at or before the frame's origin.
  if (clipped.right <= 0 || clipped.bottom <= 0 || !child->IsVisible()) {
    return;
  }
  // Offset, clip and drawing all go through one proxy for the whole tree, so the parent's values
  // are saved here and put back at the end.
  const int savedX = target.GetOffsetX();
  const int savedY = target.GetOffsetY();
  CRect savedClip;
  target.GetBounds(savedClip);
  CDirtyRectTracker* tracker = GetToolkitState().trackingEnabled ? child->m_tracker.get() : nullptr;
  if (tracker != nullptr) {
    tracker->Begin(target);
  }
  target.SetOffset(child->GetScrollX() - child->m_absoluteRect.left, child->GetScrollY() - child->m_absoluteRect.top);
  target.SetClipRect(child->m_clipRect);
  if (!DescribeChild(target, child)) {
    // Set before the child's own drawing, which need not reach the base's.
    child->m_drawn = true;
    child->Draw(&target);
  }
  // The frames are drawn in this window's coordinates, in this window's colours.
  if (child->m_tabStop || child->m_framed) {
    const bool focused = child->m_active && GetToolkitState().keyboardFocusMode;
    if (focused || child->m_framed) {
      // The frame lies one pixel outside the child's rectangle, so the child's own clip would cut
      // it off; the parent's offset and clip are restored first.
      target.SetOffset(savedX, savedY);
      target.SetClipRect(savedClip);
      child->DrawFocusFrame(&target, m_colors[focused ? kFocusColor : kFrameColor]);
    }
  }
  if (tracker != nullptr) {
    tracker->Finish(target);
  }
  target.SetOffset(savedX, savedY);
  target.SetClipRect(savedClip);
}

// While the interface is recorded to tell whether it changed, a child drawn
// before that lists the values its own drawing reads is described by them,
// with where it draws: its children are then drawn (or described) by the
// base alone, as its own Draw would have them.
bool CJWindow::DescribeChild(COffsetClippedProxyFrame& target, CJWindow* child)
{
  CRecordingFrame* recording = GetToolkitState().describingInto;
  if (recording == nullptr || !child->m_drawn) {
    return false;
  }
  // One buffer serves all calls, nested ones included. The record is therefore handed over before
  // the child's own children are drawn, because they clear and fill the same buffer.
  static CWindowDrawState state;
  state.Clear();
  state.AppendValue(child);
  state.AppendValue(child->m_absoluteRect);
  state.AppendValue(target.GetOffsetX());
  state.AppendValue(target.GetOffsetY());
  CRect clip;
  target.GetBounds(clip);
  state.AppendValue(clip);
  // On refusal the half-filled state is simply dropped: the next call clears it, and the caller
  // draws the child in the normal way.
  if (!child->WriteDrawState(state)) {
    return false;
  }
  recording->RecordState(state.GetData(), state.GetSize());
  child->CJWindow::Draw(&target);
  return true;
}

// Where the two scroll bars meet, the corner that neither covers.
void CJWindow::DrawScrollBarCorner(COffsetClippedProxyFrame& target)
{
  if (m_scroll == nullptr || !m_scroll->automatic) {
    return;
  }
  const SScrollBarChoice bars = ChooseScrollBars(GetWidth(), GetHeight(), m_contentWidth, m_contentHeight);
  CFrame* texture = GetTexture();
  if (!bars.showVertical || !bars.showHorizontal || texture == nullptr || texture->GetWidth() <= 0 ||
      texture->GetHeight() <= 0) {
    return;
  }
  const int right = GetScrollX() + GetWidth();
  const int bottom = GetScrollY() + GetHeight();
  // The same rectangle is source and destination, so the tiles are counted from the content origin
  // and not from the corner.
  const CRect corner(right - kScrollBarSize, bottom - kScrollBarSize, right, bottom);
  target.Blit(texture, corner, corner, &WrapTileBlitter());
}

void CJWindow::LoadTexture(const char* name, bool active)
{
  auto texture = std::make_unique<CFrame>();
  if (name == nullptr || !LoadInterfaceTexture(*texture, name)) {
    // A failure is reported, and the frame is stored all the same. Code that tiles a texture
    // therefore tests its width and height first.
    ReportMissingTexture(name != nullptr ? name : "");
  }
  (active ? m_activeTexture : m_inactiveTexture) = std::move(texture);
}

CFrame* CJWindow::GetTexture()
{
  // Without an active texture of its own the window uses the shared pair, even if it has its own
  // inactive one. With an active texture alone, that one serves both states.
  if (m_activeTexture == nullptr) {
    CWindowResources& resources = GetWindowResources();
    return &resources.GetFrame(IsActive() ? CWindowResources::WindowTexture : CWindowResources::InactiveWindowTexture);
  }
  if (!IsActive() && m_inactiveTexture != nullptr) {
    return m_inactiveTexture.get();
  }
  return m_activeTexture.get();
}

void CJWindow::EnableDirtyRectTracking(bool enabled)
{
  if (!enabled) {
    // Dropping the tracker forgets what it gathered; enabling it twice keeps the tracker already
    // there.
    m_tracker.reset();
  } else if (m_tracker == nullptr) {
    m_tracker = std::make_unique<CDirtyRectTracker>(this);
  }
}

void CJWindow::DrawText(CFrameInterface* target, int x, int y, int justification)
{
  const char* text = GetText();
  CFont* font = GetFont();
  if (target == nullptr || text == nullptr) {
    return;
  }
  const bool enabled = IsEnabled();
  CBlitter& interfaceBlitter = GetWindowResources().GetInterfaceBlitter();
  const CDisabledDimming dimming(enabled, interfaceBlitter, font);
  // These three texts are shapes, not words: they are drawn as pixels around the point, without a
  // font and without regard to the justification.
  const bool glyph = std::strcmp(text, "/\\") == 0 || std::strcmp(text, "\\/") == 0 || std::strcmp(text, "><") == 0;
  if (glyph) {
    DrawGlyphText(target, text, x, y);
  } else if (font != nullptr) {
    const int width = font->GetTextWidth(text, -1);
    // x is the left edge, the middle or the right edge of the text, depending on the
    // justification. For a text 40 wide at x = 100 drawing starts at 100, 80 or 60.
    if (justification == 1) {
      x -= static_cast<int>(static_cast<unsigned>(width) / 2u);
    } else if (justification == 2) {
      x -= width;
    }
    if (m_underlinePosition != kNoUnderline && enabled) {
      const int before = font->GetTextWidth(text, m_underlinePosition);
      // The position is held to the text's length so that the pointer cannot run past the
      // terminating null.
      const int underlined =
          font->GetTextWidth(text + std::min<std::size_t>(m_underlinePosition, std::strlen(text)), m_underlineLength);
      // The line lies half a text margin below the font's height, but is held inside the window:
      // with height 20 it is drawn at 18 at the lowest.
      const int u = std::min(y + font->GetHeight() + m_textMargin / 2, GetHeight() - 2);
      const CColor& textColor = m_colors[kTextColor];
      // Takes the blitter's present level as its alpha, so the underline fades along with the
      // text.
      const CColor line(textColor.GetRed(), textColor.GetGreen(), textColor.GetBlue(), interfaceBlitter.GetLevel());
      target->FillRect(CRect(x + before + 1, u, x + before + underlined - 1, u + 1), &line);
    }
    font->DrawString(target, x, y, text);
  }
}

// The arrows and the cross that scroll bars and close boxes show as their text.
void CJWindow::DrawGlyphText(CFrameInterface* target, const char* text, int x, int y) const
{
  const CColor& color = m_colors[kTextColor];
  if (std::strcmp(text, "><") == 0) {
    target->DrawLine(x - 3, y - 2, x + 1, y + 2, &color);
    target->DrawLine(x + 1, y - 2, x - 3, y + 2, &color);
    return;
  }
  // A stem of four pixels from y - 2 to y + 1. The wings sit beside the second pixel from the top
  // for the up arrow and the second from the bottom for the down arrow.
  for (int row = y - 2; row <= y + 1; ++row) {
    target->PutPixel(x, row, &color);
  }
  const int wingY = text[0] == '/' ? y - 1 : y;
  target->PutPixel(x - 1, wingY, &color);
  target->PutPixel(x + 1, wingY, &color);
}

void DrawUiBevel(const CFont* font, CFrameInterface* target, const CRect& rect, bool raised, int edges, bool strong)
{
  // The font is needed only for its height, which sets the depth of the bevel; without one nothing
  // is drawn.
  if (font == nullptr || target == nullptr) {
    return;
  }
  CWindowResources& resources = GetWindowResources();
  using EShade = CWindowResources::EShade;
  const EShade light = strong ? CWindowResources::Shade245 : CWindowResources::Shade200;
  const EShade dark = strong ? CWindowResources::Shade40 : CWindowResources::Shade80;
  // A raised bevel is light at the top and left and dark at the bottom and right; a sunken one
  // swaps the two. The strong form takes shades further apart.
  const CPaletteValue* topLeft = &resources.GetShade(raised ? light : dark);
  const CPaletteValue* bottomRight = &resources.GetShade(raised ? dark : light);
  // Font height 10 gives two nested rings, the second one pixel further in. Below height 5 there
  // is no bevel.
  const int depth = font->GetHeight() / 5;
  // The edges go to the frame a run at a time, in the order drawn: where
  // they meet, a corner pixel is remapped by each.
  constexpr int kRunLength = 16;
  SRectRemap run[kRunLength];
  int runCount = 0;
  const auto add = [&](const CRect& edge, const CPaletteValue* map) {
    run[runCount++] = {edge, map};
    // A full run is sent at once. Depth 5 with four edges makes 20 rectangles: 16 go out here and
    // the last 4 after the loop.
    if (runCount == kRunLength) {
      target->RemapRects(run, runCount);
      runCount = 0;
    }
  };
  for (int i = 0; i < depth; ++i) {
    const int left = rect.left + i;
    const int top = rect.top + i;
    const int right = rect.right - i;
    const int bottom = rect.bottom - i;
    if ((edges & kBevelTop) != 0) {
      add(CRect(left, top, right, top + 1), topLeft);
    }
    if ((edges & kBevelLeft) != 0) {
      add(CRect(left, top, left + 1, bottom), topLeft);
    }
    if ((edges & kBevelRight) != 0) {
      add(CRect(right - 1, top + 1, right, bottom - 1), bottomRight);
    }
    if ((edges & kBevelBottom) != 0) {
      add(CRect(left + 1, bottom - 1, right, bottom), bottomRight);
    }
  }
  if (runCount > 0) {
    target->RemapRects(run, runCount);
  }
}

bool CJWindow::Close()
{
  // The window is still in memory when this returns. A close that answers false is a refusal, and
  // CloseChildren stops at it.
  Destroy();
  return true;
}

void CJWindow::Destroy()
{
  // Closing twice would queue the window twice, and it would then be deleted twice.
  if (m_closed) {
    return;
  }
  m_closed = true;
  SToolkitState& toolkit = GetToolkitState();
  toolkit.forceRedraw = true;
  // Unlinked before it is queued, so the parent's destructor cannot delete it as well. The
  // deletion waits for the end of the root's pass, which lets a window close itself from its own
  // handler.
  if (m_parent != nullptr) {
    m_parent->RemoveChild(this);
  }
  toolkit.closedWindows.push_back(this);
}

bool CJWindow::CloseChildren()
{
  while (!m_children.empty()) {
    // Works from the rearmost child forwards. When one refuses, it and the children in front of it
    // stay open.
    CJWindow* last = m_children.back();
    if (!last->Close()) {
      return false;
    }
    // A Close that answers true without leaving would loop for ever.
    if (!m_children.empty() && m_children.back() == last) {
      RemoveChild(last);
    }
  }
  return true;
}

void CJWindow::DrawFocusFrame(CFrameInterface* target, const CColor& color)
{
  if (target != nullptr) {
    // m_rect is in the parent's coordinates, so the target must carry the parent's offset when
    // this is called, as DrawChild sees to.
    target->DrawRectOutline(CRect(m_rect.left - 1, m_rect.top - 1, m_rect.right + 1, m_rect.bottom + 1), &color);
  }
}

bool CJWindow::TakesPress(const CJWindow* child, SUiPoint point) const
{
  if (!child->IsVisible() || !child->IsEnabled()) {
    return false;
  }
  // A modal window at the front takes a press anywhere, so a click beside it does not reach the
  // windows behind.
  return Contains(child->m_clippedRect, point) || (child == GetFirstChild() && child->m_modal);
}

bool CJWindow::RouteMouseDown(int button, SUiPoint point, bool& captured)
{
  // The way of a double click, tried before the normal press. This class claims nothing for
  // itself: a true answer comes from an override further down, which also says through captured
  // whether the button is to count as held.
  const std::vector<CJWindow*> children = m_children;
  for (CJWindow* child : children) {
    if (TakesPress(child, point) && child->RouteMouseDown(button, point, captured)) {
      return true;
    }
    // Nothing behind a modal window is asked, even when the modal window refused.
    if (child->m_modal) {
      break;
    }
  }
  return false;
}

bool CJWindow::MouseDown(int button, SUiPoint point)
{
  // Raising a child rotates m_children and a handler may close windows, so the walk uses a copy
  // and checks that a child still belongs here.
  const std::vector<CJWindow*> children = m_children;
  bool raised = false;
  for (CJWindow* child : children) {
    if (child->m_parent != this) {
      continue;
    }
    if (TakesPress(child, point)) {
      // Only the frontmost child under the press is raised; one further back that gets the press
      // because the first refused it leaves the order alone.
      if (!raised && child != GetFirstChild()) {
        BringToFront(child);
        raised = true;
      }
      if (child->MouseDown(button, point)) {
        return true;
      }
    }
    if (child->m_modal) {
      break;
    }
  }
  // Kept for Escape, which puts the pointer back here when it cancels a drag.
  m_pressPoint = point;
  CSequence* cursor = nullptr;
  // When no child takes the press, OnMouse is asked with zero movement. A true answer captures the
  // button: button 0 sets bit 1, button 1 sets bit 2, and movements come to this window first
  // until the release.
  if (!OnMouse(point, SUiPoint{}, 1u << button, cursor)) {
    return false;
  }
  m_capture |= 1u << button;
  SetMouseCursorIfNew(cursor);
  return true;
}

bool CJWindow::MouseUp(int button, SUiPoint point)
{
  // A captured release needs neither the pointer over the window nor the window visible, so a drag
  // ends wherever the button is let go. Without a capture here the children are searched for the
  // one that holds it.
  if ((m_capture & (1u << button)) != 0) {
    m_capture &= ~(1u << button);
    return true;
  }
  const std::vector<CJWindow*> children = m_children;
  for (CJWindow* child : children) {
    if (child->m_parent != this) {
      continue;
    }
    if (child->MouseUp(button, point)) {
      return true;
    }
    if (child->m_modal) {
      break;
    }
  }
  return false;
}

bool CJWindow::MouseRepeat(int button, SUiPoint point)
{
  // A repeat is simply another press at the same place, so a held button acts like a series of
  // clicks.
  return MouseDown(button, point);
}

bool CJWindow::MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor)
{
  // The window that captured a button hears of the movement before its children do. If it
  // declines, the normal walk follows.
  if (m_capture != 0 && OnMouse(point, movement, m_capture, cursor)) {
    return true;
  }
  const std::vector<CJWindow*> children = m_children;
  const CJWindow* hover = nullptr;
  for (CJWindow* child : children) {
    if (child->m_parent != this || !child->IsVisible() || !child->IsEnabled()) {
      continue;
    }
    // The first child under the pointer becomes the hovered one and sets the cursor. Children
    // elsewhere are still asked, because one of them may hold a capture; those under the pointer
    // but behind the first are passed over.
    const bool under = Contains(child->m_clippedRect, point);
    if (under && hover == nullptr) {
      hover = child;
      // A window without children is told of the hover here. One with children reports it itself,
      // at the end of its own MouseMove, when none of them is under the pointer.
      if (!child->HasChildren()) {
        child->OnHover(point);
      }
      // The child's cursor is a first choice; its own MouseMove gets the same reference and may
      // put a deeper window's cursor in its place.
      cursor = child->GetCursor(SUiPoint{point.x - child->m_absoluteRect.left, point.y - child->m_absoluteRect.top});
      if (child->MouseMove(point, movement, cursor)) {
        return true;
      }
    } else if (!under && child->MouseMove(point, movement, cursor)) {
      return true;
    }
    if (child->m_modal) {
      break;
    }
  }
  if (HasChildren() && hover == nullptr && IsVisible() && IsEnabled() && Contains(m_clippedRect, point)) {
    OnHover(point);
  }
  return false;
}

bool CJWindow::OnMouse(SUiPoint /*point*/, SUiPoint /*movement*/, unsigned /*buttons*/, CSequence*& /*cursor*/)
{
  return false;
}

bool CJWindow::MouseWheel(int steps, SUiPoint point)
{
  const std::vector<CJWindow*> children = m_children;
  for (CJWindow* child : children) {
    // The active child also gets the wheel when the pointer is elsewhere, so a list in use scrolls
    // from anywhere.
    if (child->IsVisible() && child->IsEnabled() && (Contains(child->m_clippedRect, point) || child->m_active) &&
        child->MouseWheel(steps, point)) {
      return true;
    }
    if (child->m_modal) {
      break;
    }
  }
  return false;
}

bool CJWindow::KeyDown(int code)
{
  const std::vector<CJWindow*> children = m_children;
  for (CJWindow* child : children) {
    // A key follows the active chain to its deepest window first; the windows on the way get it on
    // the way back, if nobody took it.
    if (child->m_active && child->IsVisible() && child->IsEnabled() && child->KeyDown(code)) {
      return true;
    }
    if (child->m_modal) {
      break;
    }
  }
  // Tab moves among the children of the innermost window that has more than one. The search starts
  // at the front child, which is the active one in an active window.
  if (code == kTabCode && m_children.size() > 1) {
    GetToolkitState().keyboardFocusMode = true;
    const CKeyboardState& keyboard = GetKeyboardState();
    const bool shift = keyboard.IsShiftDown();
    CJWindow* next = shift ? GetFirstChild()->PreviousTabStop() : GetFirstChild()->NextTabStop();
    if (next != nullptr) {
      BringToFront(next);
      return true;
    }
  }
  if (code == kEscapeCode && m_capture != 0) {
    // A drag is cancelled: the pointer goes back where it was pressed.
    GetMouseState().SetPosition(m_pressPoint.x, m_pressPoint.y);
    // Tracked while the capture is still set, so the dragged window gets the movement back to the
    // press point and returns to where it was. Clearing m_capture first would leave it at the
    // dragged place.
    if (auto* root = dynamic_cast<CJScreenWindow*>(GetRoot())) {
      root->TrackMouse();
    }
    m_capture = 0;
    return true;
  }
  return false;
}

bool CJWindow::HandleAccelerator(int character)
{
  if (m_children.empty()) {
    return false;
  }
  // SetText stores accelerators in upper case, so the typed character is raised to match.
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  bool disabledMatch = false;
  const std::vector<CJWindow*> children = m_children;
  for (CJWindow* child : children) {
    // Inner windows are searched before the child's own accelerator is compared.
    if (child->HasChildren() && child->HandleAccelerator(character)) {
      return true;
    }
    if (child->GetAccelerator() != 0 && child->GetAccelerator() == wanted) {
      CJWindow* target = child;
      if (!child->m_tabStop && !child->m_activatable) {
        // A label: the control after it.
        if (CJWindow* next = child->NextTabStop()) {
          target = next;
        }
      }
      if (target->IsEnabled()) {
        // The order of the windows is left alone while this window or one above it is hidden, but
        // the control is still activated.
        if (IsShown()) {
          BringToFront(target);
        }
        target->Activate();
        return true;
      }
      // The search goes on, since a later child may have the same letter and be enabled.
      disabledMatch = true;
    }
    if (child->m_modal) {
      break;
    }
  }
  // A match on a disabled control alone gives the error sound and counts as handled, so the letter
  // is not used for anything else.
  if (disabledMatch) {
    GetSoundBank().PlaySound("Error.wav");
  }
  return disabledMatch;
}

bool CJWindow::Activate()
{
  return false;
}

void CJWindow::SetActive(bool active)
{
  m_active = active;
  // The state passes along the front children only, so an active window has one active child at
  // most on each level of this walk, down to a childless window.
  if (CJWindow* first = GetFirstChild()) {
    first->SetActive(active);
  }
}

void CJWindow::OnNotify(CJWindow* sender, int code)
{
  // Notifications climb to the root with the original sender, unless an override stops them. The
  // first draw concerns the window itself and does not climb.
  if (code != kNotifyFirstDraw && m_parent != nullptr) {
    m_parent->OnNotify(sender, code);
  }
}

bool CJWindow::AnyChildTakes(bool (CJWindow::*command)(int), int argument)
{
  const std::vector<CJWindow*> children = m_children;
  for (CJWindow* child : children) {
    // The call through the member pointer is still virtual, so a child's override runs. The walk
    // stops at the first child that takes the command.
    if (child->IsVisible() && (child->*command)(argument)) {
      return true;
    }
    if (child->m_modal) {
      break;
    }
  }
  return false;
}

bool CJWindow::Cut(int argument)
{
  return AnyChildTakes(&CJWindow::Cut, argument);
}

bool CJWindow::Copy(int argument)
{
  return AnyChildTakes(&CJWindow::Copy, argument);
}

bool CJWindow::Paste(int argument)
{
  return AnyChildTakes(&CJWindow::Paste, argument);
}

bool CJWindow::Clear(int argument)
{
  return AnyChildTakes(&CJWindow::Clear, argument);
}

void CJWindow::Show(bool visible, bool raise)
{
  // An unchanged state does nothing, not even raise the window.
  if (visible == m_visible) {
    return;
  }
  m_visible = visible;
  if (!visible) {
    // The area the window covered must be painted again by what lies under it.
    GetToolkitState().forceRedraw = true;
  }
  OnShowChanged(visible);
  if (!raise || m_parent == nullptr) {
    return;
  }
  if (visible) {
    // A shown window comes to the front; a hidden one hands the front to its next sibling, and the
    // last in the list hands it to nobody.
    m_parent->BringToFront(this);
  } else if (CJWindow* next = GetNextSibling()) {
    m_parent->BringToFront(next);
  }
}

bool CJWindow::IsShown() const
{
  return m_visible && (m_parent == nullptr || m_parent->IsShown());
}

void CJWindow::UpdateCommandState()
{
  for (CJWindow* child : m_children) {
    child->UpdateCommandState();
  }
}

bool CJWindow::IsActive() const
{
  // The question climbs to the topmost window unless an override answers on the way, as
  // CJTitledWindow does with its own flag. Controls so follow the state of the window around them.
  return m_parent != nullptr ? m_parent->IsActive() : m_active;
}

void CJWindow::GiveInitialFocus(CJWindow* child)
{
  CJWindow* first = child->GetFirstChild();
  // Nothing to do when the front child can already take the focus. Otherwise the next visible tab
  // stop is brought to the front, for example the field behind a label.
  if (first == nullptr || (first->m_tabStop && first->IsVisible())) {
    return;
  }
  SToolkitState& toolkit = GetToolkitState();
  // Keyboard mode is on just for the raise; the user's mode is put back afterwards.
  const bool previousMode = toolkit.keyboardFocusMode;
  toolkit.keyboardFocusMode = true;
  if (CJWindow* next = first->NextTabStop()) {
    child->BringToFront(next);
  }
  toolkit.keyboardFocusMode = previousMode;
}

void CJWindow::LinkChild(CJWindow* child, bool inFront)
{
  // A window sits in one child list at most, because the parent's destructor deletes whatever its
  // list holds.
  if (child->m_parent != nullptr) {
    child->m_parent->RemoveChild(child);
  }
  child->m_parent = this;
  m_children.insert(inFront ? m_children.begin() : m_children.end(), child);
}

void CJWindow::AddChild(CJWindow* child, int placementMode, CJWindow* anchor, int dx, int dy, int flags)
{
  if (child == nullptr) {
    return;
  }
  GiveInitialFocus(child);
  const bool hadNoChildren = m_children.empty();
  // Linked before it is placed: the placement reads the parent's size and spacing and the previous
  // sibling.
  LinkChild(child, false);
  if (placementMode != kPlaceAsSet) {
    child->Place(placementMode, anchor, dx, dy, flags);
  } else {
    // The rectangle stays the same, but its screen position and clip depend on the new parent and
    // are derived again.
    child->SetRect(child->m_rect);
  }
  if ((flags & kPlaceNoGrow) == 0) {
    GrowToFit(child, (flags & kPlaceGrowWithoutMargin) != 0 ? 0 : kDefaultSpacing);
  }
  // The first child of an active window continues the active chain. A later child goes to the back
  // and changes nothing.
  if (hadNoChildren && m_active) {
    child->SetActive(true);
  }
}

void CJWindow::AddChildFront(CJWindow* child, int placementMode, CJWindow* anchor, int dx, int dy, int flags)
{
  if (child == nullptr) {
    return;
  }
  GiveInitialFocus(child);
  CJWindow* previousFirst = GetFirstChild();
  LinkChild(child, true);
  if (placementMode != kPlaceAsSet) {
    // A window opened in front never makes its parent grow.
    child->Place(placementMode, anchor, dx, dy, flags | kPlaceNoGrow);
  } else {
    child->SetRect(child->m_rect);
  }
  // The chain moves to the new front child: the old one is switched off before the new one is
  // switched on, so the two are not active together.
  if (m_active) {
    if (previousFirst != nullptr) {
      previousFirst->SetActive(false);
    }
    child->SetActive(true);
  }
}

void CJWindow::RemoveChild(CJWindow* child)
{
  if (child == nullptr || child->m_parent != this) {
    return;
  }
  // Unlinks without deleting: whoever removes a child must link it again, queue it or delete it.
  std::erase(m_children, child);
  child->m_parent = nullptr;
  // The window that is now in front takes over the active state, so that keys still have somewhere
  // to go.
  if (child->m_active && !m_children.empty()) {
    m_children.front()->SetActive(true);
  }
}

void CJWindow::BringToFront(CJWindow* child)
{
  if (child == nullptr || child->m_parent != this || child->m_active) {
    return;
  }
  // The ancestors are raised first, up to the root. Under an active root this window is then
  // active itself, and the change below reaches the child.
  if (!m_active && m_parent != nullptr) {
    m_parent->BringToFront(this);
  }
  if (child == GetFirstChild()) {
    return;
  }
  if (m_active) {
    // Must come before the rotation, after which another window is the first child.
    GetFirstChild()->SetActive(false);
  }
  // A rotation, not a move to the front: the cyclic order stays.
  std::rotate(m_children.begin(), std::find(m_children.begin(), m_children.end(), child), m_children.end());
  if (m_active) {
    child->SetActive(true);
  }
}

void CJWindow::SendToBack(CJWindow* child)
{
  if (child == nullptr || child->m_parent != this || m_children.size() <= 1) {
    return;
  }
  RemoveChild(child);
  AddChild(child, kPlaceAsSet, nullptr, 0, 0, 0);
}

CJWindow* CJWindow::NextTabStop() const
{
  return SiblingTabStop(1);
}

CJWindow* CJWindow::PreviousTabStop() const
{
  return SiblingTabStop(-1);
}

// The first visible tab stop among the siblings, going round from this window
// in the direction (1 forwards, -1 backwards).
CJWindow* CJWindow::SiblingTabStop(int direction) const
{
  if (m_parent == nullptr) {
    return nullptr;
  }
  // With four siblings and this window at index 1 the search visits 2, 3, 0 forwards and 0, 3, 2
  // backwards. It never answers this window itself, so a lone tab stop yields null.
  const std::vector<CJWindow*>& siblings = m_parent->m_children;
  const auto self = std::find(siblings.begin(), siblings.end(), this);
  const std::size_t count = siblings.size();
  const std::size_t start = static_cast<std::size_t>(self - siblings.begin());
  for (std::size_t step = 1; step < count; ++step) {
    const std::size_t offset = direction > 0 ? step : count - step;
    CJWindow* candidate = siblings[(start + offset) % count];
    if (candidate->m_tabStop && candidate->IsVisible()) {
      return candidate;
    }
  }
  return nullptr;
}

void CJWindow::NotifyParent(int code)
{
  if (m_parent != nullptr) {
    m_parent->OnNotify(this, code);
  }
}

void CJWindow::SetText(const char* text)
{
  // The old text goes first, so the argument must not point into this window's own stored text.
  m_text.clear();
  m_hasText = false;
  m_underlinePosition = 255;
  m_underlineLength = 0;
  m_accelerator = 0;
  if (text == nullptr) {
    return;
  }
  m_text = m_translate ? Translate(text) : text;
  m_hasText = true;
  // The first & marks the underline: "&Open" becomes "Open" with position 0, length 1 and
  // accelerator O. When it ends the text there is no letter after it and no accelerator.
  const std::size_t first = m_acceleratorsEnabled ? m_text.find('&') : std::string::npos;
  if (first == std::string::npos) {
    return;
  }
  m_text.erase(first, 1);
  m_underlinePosition = static_cast<int>(first);
  const std::size_t second = m_text.rfind('&');
  if (second == std::string::npos) {
    m_underlineLength = 1;
    if (first < m_text.size()) {
      m_accelerator = static_cast<char>(std::toupper(static_cast<unsigned char>(m_text[first])));
    }
    return;
  }
  m_text.erase(second, 1);
  // A second & ends a longer underline and sets no accelerator: "ab&cd&e" becomes "abcde" with
  // position 2 and length 2, which underlines "cd".
  m_underlineLength = static_cast<int>(second - first);
}

int CJWindow::GetInt() const
{
  return m_hasText ? std::atoi(m_text.c_str()) : 0;
}

float CJWindow::GetFloat() const
{
  return m_hasText ? static_cast<float>(std::atof(m_text.c_str())) : 0.0f;
}

void CJWindow::SetInt(int value)
{
  // Room for the longest 32-bit value: "-2147483648" needs 11 characters and the terminating null.
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  SetText(text);
}

void CJWindow::SetFloat(float value)
{
  char text[32];
  // Six significant digits: 1234567 is stored as "1.23457e+06", and GetFloat reads back that
  // rounded value.
  std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
  SetText(text);
}

CFont* CJWindow::GetFont() const
{
  return m_font != nullptr ? m_font : GetToolkitState().defaultFont;
}

int CJWindow::GetUnit() const
{
  const CFont* font = GetFont();
  // Sizes given in units scale with the font: height 10 gives 2 pixels, height 14 also 2. Without
  // a font, or below height 5, a unit is 0 and such distances vanish.
  return font != nullptr ? font->GetHeight() / 5 : 0;
}

void CJWindow::SetRect(const CRect& rect)
{
  m_rect = rect;
  // A content size of 0 means none was set; the content is then as large as the window.
  m_contentWidth = m_scroll != nullptr && m_scroll->contentWidth != 0 ? m_scroll->contentWidth : GetWidth();
  m_contentHeight = m_scroll != nullptr && m_scroll->contentHeight != 0 ? m_scroll->contentHeight : GetHeight();
  m_absoluteRect = rect;
  m_clippedRect = rect;
  if (m_parent != nullptr) {
    // A child at 30 in a parent at 100 that is scrolled by 20 lies at 30 + 100 - 20 = 110 on the
    // screen.
    m_absoluteRect = Moved(rect, m_parent->m_absoluteRect.left - m_parent->GetScrollX(),
                           m_parent->m_absoluteRect.top - m_parent->GetScrollY());
    // The parent's clipped rectangle is already cut by its own ancestors, so one intersection
    // covers the whole chain.
    m_clippedRect = Intersection(m_absoluteRect, m_parent->m_clippedRect);
  }
  // The visible part in this window's content coordinates, the form the drawing proxy needs for
  // its clip.
  m_clipRect = Moved(m_clippedRect, GetScrollX() - m_absoluteRect.left, GetScrollY() - m_absoluteRect.top);
  if (m_scroll != nullptr && m_scroll->automatic) {
    // May set a new scroll offset and so enter SetRect again. That ends, because the offset then
    // agrees with the bars.
    LayoutScrollBars();
  }
  // The children derive their rectangles from the values set above, so this comes last.
  SetRectOfChildren();
}

void CJWindow::SetRectOfChildren()
{
  for (CJWindow* child : m_children) {
    // The same rectangle again: the call renews what is derived from the parent and goes on down
    // the tree.
    child->SetRect(child->m_rect);
  }
}

void CJWindow::SetSize(int width, int height)
{
  SetRect(CRect(m_rect.left, m_rect.top, m_rect.left + width, m_rect.top + height));
}

void CJWindow::MoveTo(int x, int y)
{
  SetRect(CRect(x, y, x + GetWidth(), y + GetHeight()));
}

int CJWindow::ClientWidth() const
{
  return GetWidth() - GetLeftInset();
}

int CJWindow::ClientHeight() const
{
  return GetHeight() - GetTopInset();
}

void CJWindow::ScaleSpacing(int mode, int flags, int& dx, int& dy) const
{
  const int parentSpacingX = m_parent != nullptr ? m_parent->m_spacingX : 0;
  const int parentSpacingY = m_parent != nullptr ? m_parent->m_spacingY : 0;
  // Explicit distances are in units, or in pixels with kPlacePixels. Defaults are used unscaled,
  // since the parent's spacing is already in pixels.
  const int scale = (flags & kPlacePixels) != 0 ? 1 : GetUnit();
  // Read before dy is changed. A default dy follows the final dx, except in the modes that have a
  // default of their own.
  const bool dyFollowsDx = dy == kDefaultSpacing;
  int defaultDx = parentSpacingY;
  int defaultDy = 0;
  if ((mode >= 1 && mode <= 4) || mode == 23) {
    defaultDx = parentSpacingX;
  } else if (mode == 9 || mode == 10) {
    defaultDx = 0;
    defaultDy = parentSpacingY;
  } else if (mode == 19) {
    defaultDx = 0;
  } else if (mode == kPlaceAtMouse) {
    defaultDx = 0;
    defaultDy = 1;
  }
  // With a unit of 2 and a parent spacing of 8, a default dx in mode 1 becomes 8 and a dy of 3
  // becomes 6.
  dx = dx == kDefaultSpacing ? defaultDx : dx * scale;
  const bool dyHasOwnDefault = mode == 9 || mode == 10 || mode == kPlaceAtMouse;
  if (dyFollowsDx) {
    dy = dyHasOwnDefault ? defaultDy : dx;
  } else {
    dy *= scale;
  }
}

CRect CJWindow::PlacedRect(int mode, const CJWindow* anchor, int dx, int dy) const
{
  const int w = GetWidth();
  const int h = GetHeight();
  const int pw = m_parent != nullptr ? m_parent->GetWidth() : 0;
  const int ph = m_parent != nullptr ? m_parent->GetHeight() : 0;
  const int pt = m_parent != nullptr ? m_parent->GetTopInset() : 0;
  const int pl = m_parent != nullptr ? m_parent->GetLeftInset() : 0;
  const int vw = m_parent != nullptr ? Width(m_parent->m_clippedRect) : 0;
  const int vh = m_parent != nullptr ? Height(m_parent->m_clippedRect) : 0;
  // Calculates only, leaving the window where it is. Without an anchor the rectangle is a default
  // one; Place keeps the modes that need an anchor from getting here without it.
  const CRect a = anchor != nullptr ? anchor->m_rect : CRect();
  int left = m_rect.left;
  int top = m_rect.top;
  switch (mode) {
  case 1:
  case 5:
    left = pl + dx;
    top = pt + dy;
    break;
  case 2:
    left = pw - w - dx;
    top = pt + dy;
    break;
  // Unlike mode 2 this leaves out the top inset, so the window can sit inside a title bar.
  case 3:
    left = pw - w - dx;
    top = dy;
    break;
  case 4:
    left = pw - w - dx;
    top = ph - h - dy;
    break;
  case 6:
    // Centred on the size of the parent's visible part. A window taller than that is aligned at
    // the bottom instead: height 140 in 100 gives top -40.
    left = (vw - w) / 2;
    top = (vh - h) / 2;
    if (top + h > vh) {
      top = vh - h;
    }
    break;
  case 7:
  case 8:
    left = a.left;
    top = a.bottom + dy;
    break;
  case 9:
  case 10:
    left = a.right - w + dx;
    top = a.bottom + dy;
    break;
  case 11:
  case 12:
    left = (vw - w) / 2;
    top = a.bottom + dy;
    break;
  case 13:
  case 14:
    left = a.right + dx;
    top = a.top;
    break;
  case 15:
  case 16:
    left = a.right + dx;
    // Centres on the anchor's height: beside an anchor 20 high at top 50, a window 30 high starts
    // at 50 - 5 = 45.
    top = a.top - (h - Height(a)) / 2;
    break;
  case 17:
  case 18:
    left = a.right + dx;
    top = a.bottom - h;
    break;
  case 19:
    // Starts where the parent ends; the parent then has to grow to show it.
    left = pw;
    top = 0;
    break;
  case 20:
  case 21:
    left = a.left - w - dx;
    top = a.top;
    break;
  case 23:
    left = dx;
    top = ph - h - dy;
    break;
  default:
    break;
  }
  return CRect(left, top, left + w, top + h);
}

void CJWindow::Place(int mode, CJWindow* anchor, int dx, int dy, int flags)
{
  if (mode == kPlaceAsSet) {
    return;
  }
  CJWindow* previous = GetPreviousSibling();
  // The first child has nothing above it and starts at the parent's top-left corner. This comes
  // before the distances are scaled, because their defaults depend on the mode.
  if (mode == kPlaceBelowPrevious && previous == nullptr) {
    mode = kPlaceTopLeft;
  }
  ScaleSpacing(mode, flags, dx, dy);
  // The even modes from 8 to 18 and mode 21 place beside the previous
  // sibling, the odd ones from 7 to 17 and mode 20 beside the anchor.
  const bool besidePrevious = (mode >= 8 && mode <= 18 && mode % 2 == 0) || mode == 21;
  const CJWindow* reference = besidePrevious ? previous : anchor;
  const bool needsReference = (mode >= 7 && mode <= 18) || mode == 20 || mode == 21;
  if (mode == kPlaceAtMouse) {
    PlaceAtMouse(dx, dy);
  } else if (mode == 19) {
    // Takes the parent's height before PlacedRect runs, which reads the window's size.
    SetSize(GetWidth(), m_parent != nullptr ? m_parent->GetHeight() : GetHeight());
    SetRect(PlacedRect(mode, reference, dx, dy));
  } else if (mode >= 1 && mode <= 23 && (!needsReference || reference != nullptr)) {
    // Without its anchor or previous sibling a mode places nothing.
    SetRect(PlacedRect(mode, reference, dx, dy));
  }
  if (m_parent != nullptr && (flags & kPlaceNoGrow) == 0) {
    m_parent->GrowToFit(this, (flags & kPlaceGrowWithoutMargin) != 0 ? 0 : kDefaultSpacing);
  }
}

void CJWindow::PlaceAtMouse(int dx, int dy)
{
  int pointerX = 0;
  int pointerY = 0;
  GetMouseState().GetPosition(pointerX, pointerY);
  int mx = pointerX;
  int my = pointerY;
  const CJWindow* root = GetRoot();
  const int w = GetWidth();
  const int h = GetHeight();
  // Opens to the other side of the pointer when the room ahead is too small and the room behind is
  // enough. On a root 640 wide, a window 100 wide at pointer 600 opens from 500.
  if (root->GetWidth() - mx < w && mx - w >= 0) {
    mx -= w;
  }
  if (root->GetHeight() - my < h && my - h >= 0) {
    my -= h;
  }
  const int wantedX = mx + dx;
  const int wantedY = my + dy;
  int x = wantedX;
  int y = wantedY;
  if (m_parent != nullptr) {
    x = std::min(x, m_parent->GetWidth() - w);
    y = std::min(y, m_parent->GetHeight() - h);
    // The lower bound is applied last, so a window larger than its parent starts at 0 and keeps
    // its top-left corner in view.
    x = std::max(x, 0);
    y = std::max(y, 0);
  }
  SetRect(CRect(x, y, x + w, y + h));
  if (x != wantedX || y != wantedY) {
    // The pointer moves with the window, keeping its place relative to it.
    GetMouseState().SetPosition(pointerX + x - wantedX, pointerY + y - wantedY);
  }
}

void CJWindow::GrowToFit(CJWindow* child, int margin)
{
  if (child == nullptr) {
    return;
  }
  // The horizontal spacing serves both axes. A margin given by the caller is in units.
  const int pixels = margin == kDefaultSpacing ? m_spacingX : margin * GetUnit();
  const int neededWidth = child->m_rect.right + pixels;
  const int neededHeight = child->m_rect.bottom + pixels;
  if (neededWidth <= GetWidth() && neededHeight <= GetHeight()) {
    return;
  }
  // Grows only, one axis or both: a child ending at 190 with spacing 8 asks for 198, and a window
  // already 300 wide stays so.
  SetSize(std::max(GetWidth(), neededWidth), std::max(GetHeight(), neededHeight));
  if (m_parent != nullptr) {
    // Having grown, this window may stick out of its own parent, so the growth climbs until one is
    // large enough.
    m_parent->GrowToFit(this, kDefaultSpacing);
  }
}

void CJWindow::EqualizeWidths(CJWindow* last)
{
  // Measures all windows from this one to last, last included, before it changes the first. A null
  // last runs to the end of the siblings.
  int widest = 0;
  for (CJWindow* window = this; window != nullptr; window = window->GetNextSibling()) {
    widest = std::max(widest, window->GetWidth());
    if (window == last) {
      break;
    }
  }
  for (CJWindow* window = this; window != nullptr; window = window->GetNextSibling()) {
    window->SetSize(widest, window->GetHeight());
    if (window == last) {
      break;
    }
  }
}

void CJWindow::SetTextMargin(int units)
{
  m_textMargin = units * GetUnit();
  SToolkitState& toolkit = GetToolkitState();
  // Also becomes the starting margin of windows made from now on; those already made keep theirs.
  toolkit.defaultTextMargin = m_textMargin;
  toolkit.defaultTextMarginSet = true;
}

void CJWindow::SetSpacing(int x, int y)
{
  m_spacingX = x;
  m_spacingY = y;
}

CJWindow::SScrollRecord& CJWindow::ScrollRecord()
{
  // Made on first use, so a window that never scrolls carries no record.
  if (m_scroll == nullptr) {
    m_scroll = std::make_unique<SScrollRecord>();
  }
  return *m_scroll;
}

void CJWindow::FreeEmptyScrollRecord()
{
  // Any reference got from ScrollRecord may be dead after this call, so callers finish with it
  // first.
  if (m_scroll != nullptr && m_scroll->IsEmpty()) {
    m_scroll.reset();
  }
}

void CJWindow::SetScrollOffset(int x, int y)
{
  SScrollRecord& scroll = ScrollRecord();
  // Holds the offset to what the content allows: content 500 wide in a client width of 200 turns
  // 400 into 300. If the content is smaller than the window the difference is negative, and the
  // lower bound below makes it 0. A content size of 0 sets no upper bound.
  if (scroll.contentWidth != 0 && scroll.contentWidth < ClientWidth() + x) {
    x = scroll.contentWidth - ClientWidth();
  }
  if (scroll.contentHeight != 0 && scroll.contentHeight < ClientHeight() + y) {
    y = scroll.contentHeight - ClientHeight();
  }
  scroll.x = std::max(x, 0);
  scroll.y = std::max(y, 0);
  FreeEmptyScrollRecord();
  // The rectangle does not change, but the children's screen positions depend on the offset and
  // are derived again.
  SetRect(m_rect);
}

void CJWindow::SetScrollX(int x)
{
  if (x != GetScrollX()) {
    SetScrollOffset(x, GetScrollY());
  }
}

void CJWindow::SetScrollY(int y)
{
  // An unchanged offset skips the layout of the whole subtree.
  if (y != GetScrollY()) {
    SetScrollOffset(GetScrollX(), y);
  }
}

void CJWindow::SetContentSize(int width, int height)
{
  SScrollRecord& scroll = ScrollRecord();
  scroll.contentWidth = width;
  scroll.contentHeight = height;
  FreeEmptyScrollRecord();
  // Takes the new content size into the window's own fields; a size of 0 falls back to the
  // window's.
  SetRect(m_rect);
}

void CJWindow::SetAutomaticScrollBars(bool automatic)
{
  ScrollRecord().automatic = automatic;
  FreeEmptyScrollRecord();
  SetRect(m_rect);
}

void CJWindow::LayoutScrollBars()
{
  const SScrollBarChoice choice = ChooseScrollBars(GetWidth(), GetHeight(), m_contentWidth, m_contentHeight);
  // An axis without a bar could not be scrolled back by the user, so its offset returns to 0.
  const int x = choice.showHorizontal ? GetScrollX() : 0;
  const int y = choice.showVertical ? GetScrollY() : 0;
  if (x != GetScrollX() || y != GetScrollY()) {
    SetScrollOffset(x, y);
  }
}

SScrollBarChoice ChooseScrollBars(int width, int height, int contentWidth, int contentHeight)
{
  constexpr int kBar = CJWindow::kScrollBarSize;
  SScrollBarChoice choice;
  // A bar takes room from the other axis, so needing one can bring the need for the other. With a
  // bar of 16, a 100 by 100 window and content of 110 by 95: the width is short, the bar for it
  // leaves 84 of the height, and so both are needed.
  choice.needVertical = height < contentHeight || (height < contentHeight + kBar && width < contentWidth);
  choice.needHorizontal = choice.needVertical ? width < contentWidth + kBar : width < contentWidth;
  // A bar that is needed is still left out when the window is too small: alone it wants more than
  // three bar sizes along its length and one across, together with the other four and two.
  choice.showVertical = choice.needVertical && width > (choice.needHorizontal ? 2 : 1) * kBar &&
                        height > (choice.needHorizontal ? 4 : 3) * kBar;
  choice.showHorizontal = choice.needHorizontal && height > (choice.needVertical ? 2 : 1) * kBar &&
                          width > (choice.needVertical ? 4 : 3) * kBar;
  return choice;
}

bool CJWindow::IsRectTaken(const CRect& absoluteRect, const CJWindow* skipped) const
{
  for (const CJWindow* child : m_children) {
    // The skipped window's own children are passed over with it.
    if (child == skipped) {
      continue;
    }
    if (child->HasChildren() && child->IsRectTaken(absoluteRect, skipped)) {
      return true;
    }
    // Exact equality alone counts; windows that merely overlap are not taken for a clash.
    if (child->m_absoluteRect == absoluteRect) {
      return true;
    }
  }
  return false;
}

void CJWindow::RefreshLayout()
{
  // The subtree of a hidden window is left out.
  if (!IsVisible()) {
    return;
  }
  for (CJWindow* child : m_children) {
    child->RefreshLayout();
  }
}

void CJWindow::KeepReachable(int& x, int& y) const
{
  // 64-bit: the position may come damaged from the settings file.
  const std::int64_t w = GetWidth();
  const std::int64_t h = GetHeight();
  std::int64_t left = x;
  std::int64_t top = y;
  if (m_parent == nullptr) {
    int screenWidth = 0;
    int screenHeight = 0;
    ScreenSize(screenWidth, screenHeight);
    // A window partly off the screen stays as it is; one wholly outside is brought back. On a
    // screen 640 wide a window 200 wide at 700 moves to 440, while one at -50 is not touched.
    if (left + w < 0) {
      left = 0;
    }
    if (left > screenWidth - 1) {
      left = screenWidth - w;
    }
    if (top + h < 0) {
      top = 0;
    }
    if (top > screenHeight - 1) {
      top = screenHeight - h;
    }
  } else {
    // The parent's visible part in its content coordinates.
    const CRect visible = Moved(m_parent->m_clippedRect, m_parent->GetScrollX() - m_parent->m_absoluteRect.left,
                                m_parent->GetScrollY() - m_parent->m_absoluteRect.top);
    // The same test against the part of the parent that can be seen, so a scrolled parent counts
    // its present view and not its origin.
    if (left > visible.right) {
      left = visible.right - w;
    }
    if (top > visible.bottom) {
      top = visible.bottom - h;
    }
    if (left + w < visible.left) {
      left = visible.left;
    }
    if (top + h < visible.top) {
      top = visible.top;
    }
  }
  x = static_cast<int>(left);
  y = static_cast<int>(top);
}

void CJWindow::LoadSettings(const char* section, bool saveSize)
{
  const char* name = section != nullptr ? section : GetText();
  if (name == nullptr) {
    return;
  }
  // Copied because the name may be the window's own text, which can change later. From here on the
  // destructor saves under this section.
  m_settingsSection = name;
  m_hasSettingsSection = true;
  m_saveSize = saveSize;
  const char* file = SettingsFile();
  const char* key = m_settingsSection.c_str();
  // The size is restored before the position, because KeepReachable and the cascade below work
  // with the final size.
  if (saveSize) {
    const int width = ReadSettingInt(file, key, "Width", GetWidth());
    const int height = ReadSettingInt(file, key, "Height", GetHeight());
    // Width and height are taken together or not at all; one bad value leaves the present size.
    if (width > 0 && height > 0 && width <= kLargestSavedSize && height <= kLargestSavedSize) {
      SetSize(width, height);
    }
  }
  int x = ReadSettingInt(file, key, "Position X", GetX());
  int y = ReadSettingInt(file, key, "Position Y", GetY());
  const bool visible = ReadSettingInt(file, key, "Show Window", m_visible ? 1 : 0) != 0;
  SetTransparent(ReadSettingInt(file, key, "Transparent Window", m_transparent ? 1 : 0) != 0);
  // Corrects the saved position, as the screen or the parent may be smaller than when it was
  // saved.
  KeepReachable(x, y);
  if (x != GetX() || y != GetY()) {
    MoveTo(x, y);
  }
  if (visible != m_visible) {
    Show(visible, true);
  }
  // Restored windows cascade instead of covering each other exactly.
  while (m_parent != nullptr && m_parent->IsRectTaken(m_absoluteRect, this)) {
    // Two windows saved at 50, 50 end up at 50, 50 and 60, 60, and a third at 70, 70.
    MoveTo(GetX() + kCascadeStep, GetY() + kCascadeStep);
  }
}

void CJWindow::SaveSettings(const char* section, bool saveSize)
{
  const char* name = section != nullptr ? section : GetText();
  if (name == nullptr) {
    return;
  }
  const char* file = SettingsFile();
  if (saveSize) {
    // The key names must match those in LoadSettings, or the values will not be found again.
    WriteSettingInt(file, name, "Width", GetWidth());
    WriteSettingInt(file, name, "Height", GetHeight());
  }
  WriteSettingInt(file, name, "Position X", GetX());
  WriteSettingInt(file, name, "Position Y", GetY());
  WriteSettingInt(file, name, "Show Window", m_visible ? 1 : 0);
  WriteSettingInt(file, name, "Transparent Window", m_transparent ? 1 : 0);
}

CSequence* CJWindow::GetCursor(SUiPoint /*point*/) const
{
  return GetUiCursor(0);
}

void CJWindow::OnHover(SUiPoint point)
{
  // Climbs until an override deals with the hover. At the top, the screen window takes the tooltip
  // down.
  if (m_parent != nullptr) {
    m_parent->OnHover(point);
  }
}

CJWindow* CJWindow::GetRoot()
{
  CJWindow* window = this;
  // A window that is not linked is its own root, so callers that need the screen check the type of
  // the answer.
  while (window->m_parent != nullptr) {
    window = window->m_parent;
  }
  return window;
}

CJWindow* CJWindow::GetNextSibling() const
{
  if (m_parent == nullptr) {
    return nullptr;
  }
  const std::vector<CJWindow*>& siblings = m_parent->m_children;
  const auto self = std::find(siblings.begin(), siblings.end(), this);
  // The list runs from front to back, so the next sibling lies behind this one. The last has none:
  // the list does not wrap here, unlike the search for tab stops.
  return self != siblings.end() && self + 1 != siblings.end() ? *(self + 1) : nullptr;
}

CJWindow* CJWindow::GetPreviousSibling() const
{
  if (m_parent == nullptr) {
    return nullptr;
  }
  const std::vector<CJWindow*>& siblings = m_parent->m_children;
  const auto self = std::find(siblings.begin(), siblings.end(), this);
  return self != siblings.end() && self != siblings.begin() ? *(self - 1) : nullptr;
}

CJWindow* CJWindow::FindChild(const char* name) const
{
  if (name == nullptr) {
    return nullptr;
  }
  // Looks at the direct children from the front and answers the first match; children without a
  // text are passed over.
  for (CJWindow* child : m_children) {
    if (child->GetText() != nullptr && EqualsNoCase(child->GetText(), name)) {
      return child;
    }
  }
  return nullptr;
}

void CJWindow::RequestRepeat(int delay, int interval)
{
  // Without a screen window at the root there is nobody to time the repeats, and the request is
  // dropped.
  if (auto* root = dynamic_cast<CJScreenWindow*>(GetRoot())) {
    root->SetRepeat(this, delay, interval);
  }
}

bool CJWindow::IsRepeating()
{
  const auto* root = dynamic_cast<CJScreenWindow*>(GetRoot());
  return root != nullptr && root->IsRepeating();
}

void CJWindow::ShowTooltip(int underline, const char* text, int x, int y)
{
  if (auto* root = dynamic_cast<CJScreenWindow*>(GetRoot())) {
    root->ShowTooltip(GetFont(), underline, text, x, y);
  }
}

void CJWindow::OpenSibling(CJWindow* window, int placementMode)
{
  // A window without a parent hosts the new one itself, which is the case for the root.
  CJWindow* host = m_parent != nullptr ? m_parent : this;
  host->AddChildFront(window, placementMode, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
}

void CJWindow::OpenModal(CJWindow* window, int placementMode)
{
  if (window != nullptr) {
    // Set before the window is linked. Once it is in front, the walks for presses, keys, wheel and
    // commands stop at it.
    window->m_modal = true;
  }
  OpenSibling(window, placementMode);
}

bool CJWindow::IsEnabled() const
{
  return m_enabled && (m_parent == nullptr || m_parent->m_enabled);
}

void CJWindow::SetTransparent(bool transparent)
{
  m_transparent = transparent;
  for (CJWindow* child : m_children) {
    child->SetTransparent(transparent);
  }
}

void CJWindow::SetDefaultFont(CFont* font)
{
  GetToolkitState().defaultFont = font;
}

CFont* CJWindow::GetDefaultFont()
{
  return GetToolkitState().defaultFont;
}

CSequence* GetUiCursor(int index)
{
  CSequence* cursor = GetToolkitCursor(index);
  // An index without a cursor falls back to cursor 0, which may itself be null.
  return cursor != nullptr ? cursor : GetToolkitCursor(0);
}

CJScreenWindow::CJScreenWindow(CFrameInterface* screenFrame, CFont* defaultFont)
    : CJWindow(nullptr, nullptr), m_screenFrame(screenFrame)
{
  if (defaultFont != nullptr) {
    SetDefaultFont(defaultFont);
  }
  SToolkitState& toolkit = GetToolkitState();
  // From now on window destructors report to this root, so that its repeats drop them.
  toolkit.screenWindow = this;
  SetText("~Screen Window");
  // The start of the active chain: children added to the root take over the state from it, and
  // without it keys would reach no window.
  SetActive(true);
  CMouseState& mouse = GetMouseState();
  // The answer is kept for the destructor, which puts the cursor's state back.
  m_savedCursorShown = mouse.ShowCursor();
  GetKeyboardState().Clear(false);
  m_drawProxy = std::make_unique<COffsetClippedProxyFrame>(m_screenFrame);
  if (m_screenFrame != nullptr) {
    SetRect(CRect(0, 0, m_screenFrame->GetWidth(), m_screenFrame->GetHeight()));
  }
  // Starting from the present position keeps the first pass from seeing a jump from the origin.
  mouse.GetPosition(m_lastMouse.x, m_lastMouse.y);
}

CJScreenWindow::~CJScreenWindow()
{
  m_tooltipText.clear();
  GetMouseState().SetCursorShown(m_savedCursorShown);
  GetKeyboardState().Clear(false);
  SToolkitState& toolkit = GetToolkitState();
  // Unregisters only itself; another root may have registered since.
  if (toolkit.screenWindow == this) {
    toolkit.screenWindow = nullptr;
  }
  // The base destructor deletes the tree; the windows' own destructors must
  // not reach this root's records any more.
  for (SRepeat& repeat : m_repeats) {
    repeat = SRepeat{};
  }
}

void CJScreenWindow::Render()
{
  if (IsVisible() && m_screenFrame != nullptr) {
    Draw(m_drawProxy.get());
  }
}

void CJScreenWindow::DrawWindowsInto(CFrameInterface& target)
{
  // After a mode change the next Draw lays the root out again over the
  // screen: that draw is left to the frame itself.
  if (!IsVisible() || m_screenFrame == nullptr || m_screenFrame->GetWidth() != GetWidth()) {
    return;
  }
  SToolkitState& toolkit = GetToolkitState();
  const bool tracking = toolkit.trackingEnabled;
  const bool forceRedraw = toolkit.forceRedraw;
  // Trackers, the force flag and the proxy's frame belong to the real screen. They are saved or
  // switched here and put back below, so that the next Render draws as if this had not run.
  toolkit.trackingEnabled = false;
  // Null when the target is not a recording frame; the children then draw themselves instead of
  // being described.
  toolkit.describingInto = dynamic_cast<CRecordingFrame*>(&target);
  m_drawProxy->SetFrame(&target);
  Draw(m_drawProxy.get());
  m_drawProxy->SetFrame(m_screenFrame);
  toolkit.describingInto = nullptr;
  toolkit.trackingEnabled = tracking;
  toolkit.forceRedraw = forceRedraw;
}

void CJScreenWindow::Draw(CFrameInterface* /*target*/)
{
  if (m_screenFrame == nullptr) {
    return;
  }
  // Laid out before drawing, so the windows are clipped to the new screen in this very frame.
  if (m_screenFrame->GetWidth() != GetWidth()) {
    // The display mode changed.
    SetRect(CRect(0, 0, m_screenFrame->GetWidth(), m_screenFrame->GetHeight()));
    m_drawProxy->SetFrame(m_screenFrame);
  }
  CJWindow::Draw(m_drawProxy.get());
  // The windows leave their own offset and clip in the proxy. The tooltip is in screen coordinates
  // and is drawn last, above all windows.
  m_drawProxy->SetOffset(0, 0);
  m_drawProxy->SetClipRect(CRect(0, 0, GetContentWidth(), GetContentHeight()));
  DrawTooltip(m_drawProxy.get());
}

void CJScreenWindow::DrawTooltip(CFrameInterface* target)
{
  if (target == nullptr || m_tooltipText.empty()) {
    return;
  }
  const CColor& background = GetColor(kBackgroundColor);
  const CColor& text = GetColor(kTextColor);
  const CRect& r = m_tooltipRect;
  target->FillRect(r, &background);
  // The outline lies one pixel outside the rectangle, which is why GetTooltipRect answers a larger
  // one.
  target->DrawRectOutline(CRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1), &text);
  if (m_tooltipFont != nullptr) {
    m_tooltipFont->DrawString(target, r.left, r.top, m_tooltipText.c_str());
  }
  if (m_tooltipUnderline) {
    const int y = r.top + m_tooltipUnderlineY;
    target->DrawLine(r.left + m_tooltipUnderlineLeft, y, r.left + m_tooltipUnderlineRight, y, &text);
  }
}

namespace
{

// A window is open on the root: a press then belongs to some window.
bool HasShownChild(const CJWindow& root)
{
  const std::vector<CJWindow*>& children = root.GetChildren();
  return std::any_of(children.begin(), children.end(), [](const CJWindow* child) { return child->IsVisible(); });
}

} // namespace

void CJScreenWindow::Update(float seconds)
{
  // One time for the whole pass, so all buttons judge their repeats by the same clock value.
  const std::uint32_t now = GetTickCount();
  if (!m_inputRouting) {
    // A press while input is given up is not routed later either.
    GetMouseState().TakePressedButtons();
    GetKeyboardState().CountUnansweredReleases(false);
    return;
  }
  // Movement goes out before the buttons, so a drag reaches its last position before the release
  // ends it.
  TrackMouse();
  SUiPoint point;
  CMouseState& mouse = GetMouseState();
  mouse.GetPosition(point.x, point.y);
  if (const int steps = mouse.TakeWheelSteps(); steps != 0) {
    MouseWheel(steps, point);
  }
  unsigned held = mouse.GetButtons();
  // Runs before newlyHeld is worked out, because a double click that was used up leaves held and
  // must not count as a new press.
  RouteDoubleClicks(point, held);
  SToolkitState& toolkit = GetToolkitState();
  // Bits held now but not in the last pass: held 3 after 1 gives 2, the second button alone.
  const unsigned newlyHeld = held & ~toolkit.previousButtons;
  // Pressed and released again since the last pass: a whole click.
  const unsigned tapped = mouse.TakePressedButtons() & ~held & ~toolkit.previousButtons;
  for (int button = 0; button < kButtonCount; ++button) {
    if ((tapped & (1u << button)) != 0) {
      PressButton(button, point);
      ReleaseButton(button, point);
      continue;
    }
    RouteButton(button, point, held, newlyHeld, now);
  }
  // Stored after the loop, since RouteButton compares with the last pass to find a release.
  GetToolkitState().previousButtons = held;
  RouteTypedCharacters();
  // A key no window took and no command read while a window is shown is
  // counted: the explorer reports it as a key that does not answer.
  GetKeyboardState().CountUnansweredReleases(HasShownChild(*this));
  CJWindow::Update(seconds);
  // Comes last, when no handler of this pass is still running inside a window that it closed.
  DeleteClosedWindows();
}

void CJScreenWindow::RouteDoubleClicks(SUiPoint point, unsigned& held)
{
  CMouseState& mouse = GetMouseState();
  for (int button = 0; button < kButtonCount; ++button) {
    const unsigned bit = 1u << button;
    if (!mouse.TakeDoubleClick(bit)) {
      continue;
    }
    bool captured = false;
    // If nobody claims the double click, held stays as it is and the button goes the normal way.
    if (RouteMouseDown(button, point, captured)) {
      if (captured) {
        // Held until the system reports the release.
        mouse.buttons |= bit;
      } else {
        // Used up.
        held &= ~bit;
      }
    }
  }
}

void CJScreenWindow::RouteButton(int button, SUiPoint point, unsigned held, unsigned newlyHeld, std::uint32_t now)
{
  const unsigned bit = 1u << button;
  SRepeat& repeat = m_repeats[button];
  if ((newlyHeld & bit) != 0) {
    PressButton(button, point);
  } else if ((held & bit) != 0) {
    // The signed difference survives the wrap of the tick count: now 5 and a due time of
    // 0xFFFFFFFB differ by 10, so the repeat is due.
    if (repeat.window != nullptr && static_cast<std::int32_t>(now - repeat.nextTime) > 0) {
      const CRect& area = repeat.window->GetClippedRect();
      // With the pointer off the window the beat goes on without a press, and the presses resume
      // when the pointer comes back.
      if (point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom) {
        repeat.window->MouseRepeat(button, point);
      }
      repeat.repeating = true;
      // Counted from now and not from the due time, so a slow pass is not followed by a burst of
      // repeats.
      repeat.nextTime = now + repeat.interval;
    }
  } else if ((GetToolkitState().previousButtons & bit) != 0) {
    ReleaseButton(button, point);
  }
}

void CJScreenWindow::PressButton(int button, SUiPoint point)
{
  GetToolkitState().keyboardFocusMode = false;
  // Set before MouseDown: a window that asks for a repeat while it handles the press gets the
  // record of this button. That record is emptied first, so nothing is left of the last press.
  m_currentButton = button;
  m_repeats[button] = SRepeat{};
  // A press that no window takes while one is shown is counted: the explorer
  // reports it as a control that does not answer.
  if (!MouseDown(button, point) && HasShownChild(*this)) {
    ++m_untakenPresses;
  }
  // The press may have opened, closed or moved windows, so hover and cursor are worked out again
  // with the pointer at rest.
  RefreshCursor();
}

void CJScreenWindow::ReleaseButton(int button, SUiPoint point)
{
  m_currentButton = button;
  MouseUp(button, point);
  RefreshCursor();
  // Ends the repeats after the release has been handled. The repeating flag stays until the next
  // press of the button.
  m_repeats[button].window = nullptr;
}

void CJScreenWindow::RouteTypedCharacters()
{
  CKeyboardState& keyboard = GetKeyboardState();
  // Takes all waiting characters in one pass; a 0 ends the loop.
  while (const unsigned character = keyboard.GetChar()) {
    const bool alt = keyboard.IsAltDown();
    // A screen that closes on the character lets go of the controls, which
    // clears the keys that came with it.
    keyboard.OfferHeldKeys();
    // With Alt the accelerators come before the active control, so a text field does not swallow
    // them. Each path out of the loop body ends the offer begun above.
    if (alt && HandleAccelerator(static_cast<int>(character))) {
      keyboard.AnswerHeldKeys();
      keyboard.EndOffer();
      continue;
    }
    if (KeyDown(static_cast<int>(character))) {
      keyboard.AnswerHeldKeys();
    }
    keyboard.EndOffer();
    RefreshCursor();
  }
}

void CJScreenWindow::RefreshCursor()
{
  CSequence* cursor = nullptr;
  // Zero movement at the last known position: captured windows stay where they are, while hover
  // and cursor are renewed.
  MouseMove(m_lastMouse, SUiPoint{}, cursor);
  SetMouseCursorIfNew(cursor);
}

void CJScreenWindow::TrackMouse()
{
  SUiPoint position;
  GetMouseState().GetPosition(position.x, position.y);
  if (position == m_lastMouse) {
    return;
  }
  CSequence* cursor = nullptr;
  // The movement is the difference from the last position, which is replaced only afterwards: from
  // 100 to 107 sends 7.
  MouseMove(position, SUiPoint{position.x - m_lastMouse.x, position.y - m_lastMouse.y}, cursor);
  SetMouseCursorIfNew(cursor);
  m_lastMouse = position;
}

bool CJScreenWindow::KeyDown(int code)
{
  // The order gives the windows the first say, then accelerators without Alt, then the game's own
  // keys, and last the clipboard.
  if (CJWindow::KeyDown(code) || HandleAccelerator(code)) {
    return true;
  }
  CGameApplication* application = GetApplication();
  if (application != nullptr && application->HandleGameKey(code)) {
    return true;
  }
  return ClipboardKey(code);
}

bool CJScreenWindow::ClipboardKey(int code)
{
  constexpr int kArgument = 1;
  const CKeyboardState& keyboard = GetKeyboardState();
  const bool shift = keyboard.IsShiftDown();
  const bool ctrl = keyboard.IsCtrlDown();
  // Both key families are known: Ctrl with C, X or V, and Ctrl+Insert, Shift+Delete and
  // Shift+Insert. Delete alone clears, Insert alone is not taken, and Ctrl+D copies as well.
  switch (code) {
  case kCtrlC:
  case kCtrlD:
    return Copy(kArgument);
  case kInsertCode:
    if (shift) {
      return Paste(kArgument);
    }
    return ctrl ? Copy(kArgument) : false;
  case kDeleteCode:
    return shift ? Cut(kArgument) : Clear(kArgument);
  case kCtrlV:
    return Paste(kArgument);
  case kCtrlX:
    return Cut(kArgument);
  default:
    return false;
  }
}

void CJScreenWindow::OnHover(SUiPoint /*point*/)
{
  // The end of the hover chain: nobody below had a tip to show, so the one on the screen goes.
  ShowTooltip(nullptr, -1, nullptr, 0, 0);
}

void CJScreenWindow::EnableInput()
{
  if (m_inputRouting) {
    return;
  }
  m_inputRouting = true;
  GetMouseState().ShowCursor();
  // Begins with a cleared keyboard, so keys from the time without input are not acted on now.
  GetKeyboardState().Clear(false);
}

void CJScreenWindow::DisableInput()
{
  if (!m_inputRouting) {
    return;
  }
  m_inputRouting = false;
  GetMouseState().HideCursor();
}

void CJScreenWindow::ShowTooltip(CFont* font, int underline, const char* text, int x, int y)
{
  if (text != nullptr && *text == '\0') {
    text = nullptr;
  }
  // The same text keeps its tooltip where it first appeared; hovering repeats this call on each
  // movement, and the tip would otherwise follow the pointer.
  if (text != nullptr && m_tooltipText == text) {
    return;
  }
  m_tooltipText.clear();
  m_tooltipUnderline = false;
  if (text == nullptr) {
    return;
  }
  m_tooltipFont = font;
  m_tooltipText = text;
  // An x of -1 asks for a place under the pointer: below the cursor's picture, or 20 pixels down
  // when its rectangle is not known.
  if (x == -1) {
    constexpr int kBelowWithoutCursor = 20;
    GetMouseState().GetPosition(x, y);
    CRect cursor;
    y += GetMouseCursorRect(cursor) ? static_cast<int>(cursor.Height()) : kBelowWithoutCursor;
  }
  const int height = font != nullptr ? font->GetHeight() : 0;
  const int width = font != nullptr ? font->GetTextWidth(text, static_cast<int>(m_tooltipText.size())) : 0;
  m_tooltipRect = CRect(x, y, x + width, y + height);
  const int length = static_cast<int>(m_tooltipText.size());
  if (underline >= 0 && underline < length && font != nullptr) {
    m_tooltipUnderline = true;
    m_tooltipUnderlineY = height + 1;
    // The widths of the text up to the character and with it bound the line under that one
    // character.
    m_tooltipUnderlineLeft = font->GetTextWidth(text, underline);
    m_tooltipUnderlineRight = font->GetTextWidth(text, underline + 1);
    // Makes room for the underline: with font height 10 the line is at 11 and the rectangle ends
    // at 13.
    m_tooltipRect.bottom = std::max(m_tooltipRect.bottom, y + height + 3);
  }
  const int overRight = m_tooltipRect.right - GetWidth();
  // Pushed back in from the right and the bottom: a tip from 600 to 700 on a root 640 wide moves
  // to 540-640.
  if (overRight > 0) {
    m_tooltipRect = Moved(m_tooltipRect, -overRight, 0);
  }
  const int overBottom = m_tooltipRect.bottom - GetHeight();
  if (overBottom > 0) {
    m_tooltipRect = Moved(m_tooltipRect, 0, -overBottom);
  }
}

bool CJScreenWindow::GetTooltipRect(CRect& rect) const
{
  if (m_tooltipText.empty()) {
    return false;
  }
  const CRect& r = m_tooltipRect;
  rect = CRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
  return true;
}

void CJScreenWindow::SetRepeat(CJWindow* window, int delay, int interval)
{
  SRepeat& repeat = m_repeats[m_currentButton];
  // A repeat is itself a press and may ask again; returning here keeps it from starting the
  // initial delay anew.
  if (window == repeat.window) {
    return;
  }
  constexpr float kMilliseconds = 1000.0f;
  // A 0 stands for the keyboard's own delay or interval, converted from seconds: 0.25 becomes 250.
  if (delay == 0) {
    delay = static_cast<int>(GetKeyRepeatDelay() * kMilliseconds);
  }
  if (interval == 0) {
    interval = static_cast<int>(GetKeyRepeatInterval() * kMilliseconds);
  }
  repeat.window = window;
  repeat.interval = static_cast<std::uint32_t>(interval);
  repeat.nextTime = GetTickCount() + static_cast<std::uint32_t>(delay);
}

bool CJScreenWindow::IsRepeating() const
{
  // Turns true after the first repeat has been handled, so it is still false during the press and
  // during that first repeat.
  return m_repeats[m_currentButton].repeating;
}

void CJScreenWindow::ForgetWindow(const CJWindow* window)
{
  for (SRepeat& repeat : m_repeats) {
    if (repeat.window == window) {
      // Empties the whole record, so a window being destroyed is not called when the button's next
      // repeat falls due.
      repeat = SRepeat{};
    }
  }
}
