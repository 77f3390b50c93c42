#pragma once
// The base of every window of the toolkit: a tree of windows, each owning its
// children in z-order (the first child is the frontmost and, in an active
// window, the focused one), placed in its parent by rectangles and placement
// modes measured in units of its font, and routing mouse and keyboard input
// from the root down. Windows draw through an offset-and-clip proxy frame in
// their own content coordinates, the children from the back to the front; a
// window may track its drawing to skip what did not change. The automatic
// scroll bars' own windows come with the scroll bar control.

#include "core/ApplicationRootWindow.h"
#include "graphics/Color.h"
#include "graphics/Rect.h"
#include "platform/KeyCodes.h"
#include "ui/UiPoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDirtyRectTracker;
class CFont;
class CFrame;
class CFrameInterface;
class COffsetClippedProxyFrame;
class CSequence;
class CWindowDrawState;

class CJWindow
{
public:
  // Placement modes of AddChild, AddChildFront and Place (see Place).
  static constexpr int kPlaceAsSet = 0;
  static constexpr int kPlaceTopLeft = 1;
  static constexpr int kPlaceCentred = 6;
  static constexpr int kPlaceBelowPrevious = 8;
  static constexpr int kPlaceBelowAnchorRightAligned = 9;
  static constexpr int kPlaceRightOfPrevious = 14;
  static constexpr int kPlaceAtMouse = 22;
  // Placement flags.
  static constexpr int kPlaceNoGrow = 1;
  static constexpr int kPlacePixels = 2;
  static constexpr int kPlaceGrowWithoutMargin = 4;
  // A spacing or margin of this value takes the default.
  static constexpr int kDefaultSpacing = -1000;
  // The width of a window's own scroll bars.
  static constexpr int kScrollBarSize = 15;
  // Notification codes a child sends its parent.
  static constexpr int kNotifyClick = 0;
  static constexpr int kNotifyValueChanged = 1;
  static constexpr int kNotifyFirstDraw = 2;
  // Indices of the window's colours.
  static constexpr int kBackgroundColor = 0;
  static constexpr int kLineColor = 1;
  static constexpr int kTextColor = 2;
  static constexpr int kFocusColor = 3;
  static constexpr int kSelectionColor = 4;
  static constexpr int kFrameColor = 5;
  static constexpr int kColorCount = 6;
  // Typed codes the tree handles itself.
  static constexpr int kTabCode = KeyCharacter::CtrlTab;
  static constexpr int kEscapeCode = KeyCharacter::Escape;

  // The window is not linked into the parent (the caller adds it); it takes
  // the parent's font and transparency.
  explicit CJWindow(CJWindow* parent = nullptr, const char* text = nullptr);
  CJWindow(const CJWindow&) = delete;
  CJWindow& operator=(const CJWindow&) = delete;
  // Saves the settings LoadSettings named, deletes the children and leaves the parent.
  virtual ~CJWindow();

  // Updates the children, the frontmost first.
  virtual void Update(float seconds);
  // Draws the visible children, the backmost first, so that the front ones
  // end on top; each child draws through the target proxy set to its own
  // content coordinates and clipped to its clipped rect. The first call sends
  // the window itself the first-draw notification. Windows draw their face
  // first and then call it. A target that is no offset-and-clip proxy is
  // drawn into through one set to this window's coordinates.
  virtual void Draw(CFrameInterface* target);
  // Appends every value the window's own drawing reads (what its Draw
  // draws besides its children: the face, the overlays; not its place,
  // scroll offset or focus frame, which the toolkit adds) and answers true;
  // false, the default, when the window cannot list them. The frame loop
  // then compares these values instead of a recording of the drawing, which
  // costs far less for windows redrawn every frame. Asked only of a window
  // drawn before; its children are drawn or described in their turn.
  virtual bool WriteDrawState(CWindowDrawState& /*state*/) { return false; }
  // Destroy, answering true; windows that may refuse override it.
  virtual bool Close();
  // Runs the window's closing effects at once (it leaves its parent and
  // forces a redraw) but frees it only after the call chain that closed it
  // has returned, when the root empties the toolkit's queue of closed
  // windows: a window may close itself or its parent from inside its own
  // operations. A window already closing is left as it is. A closed window
  // belongs to that queue; its owner must not delete it.
  virtual void Destroy();
  bool IsClosed() const { return m_closed; }
  // Whether the window has been drawn at least once since it was made (by its
  // parent's drawing, or as the root).
  bool HasBeenDrawn() const { return m_drawn; }
  // Closes the last child until none is left; false as soon as one refuses.
  virtual bool CloseChildren();
  // A 1-pixel outline one pixel outside the rect, in the parent's coordinates.
  virtual void DrawFocusFrame(CFrameInterface* target, const CColor& color);
  // Replaces the window's own active (or inactive) texture by the picture of
  // that name in folder "Interface"; a missing one ends the program.
  virtual void LoadTexture(const char* name, bool active);
  // The texture of the window's face: its own (the inactive one while not
  // active, when it has one), else the shared window texture or, while not
  // active, the shared inactive one.
  virtual CFrame* GetTexture();
  // Draws the window's text at (x, y): justification 0 left, 1 centred, 2
  // right. "/\\" and "\\/" draw up and down arrows and "><" a cross in the
  // text colour; other texts draw in the font with the accelerator
  // underline. A disabled window (or one whose parent is) draws dimmed and
  // without the underline.
  virtual void DrawText(CFrameInterface* target, int x, int y, int justification);
  // Keeps what the window drew in the last frame and redraws it only where
  // needed (see CDirtyRectTracker); false deletes the tracker.
  void EnableDirtyRectTracking(bool enabled);
  bool IsTrackingDirtyRects() const { return m_tracker != nullptr; }

  // Mouse input; points are screen points, buttons 0 left, 1 right, 2 middle.
  // The second press of a double click.
  virtual bool RouteMouseDown(int button, SUiPoint point, bool& captured);
  virtual bool MouseDown(int button, SUiPoint point);
  virtual bool MouseUp(int button, SUiPoint point);
  // A button held over the window; the base repeats MouseDown.
  virtual bool MouseRepeat(int button, SUiPoint point);
  virtual bool MouseMove(SUiPoint point, SUiPoint movement, CSequence*& cursor);
  // The window's own press and drag handler; false in the base.
  virtual bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor);
  virtual bool MouseWheel(int steps, SUiPoint point);
  // Keyboard input: typed codes (see CKeyboardState).
  virtual bool KeyDown(int code);
  virtual bool HandleAccelerator(int character);
  // Keyboard activation (Enter, the accelerator); false in the base.
  virtual bool Activate();
  virtual void SetActive(bool active);
  virtual void OnShowChanged(bool /*visible*/) {}
  // A notification from a child; the base passes it on to its own parent
  // (same sender), except the first-draw code.
  virtual void OnNotify(CJWindow* sender, int code);
  // Clipboard commands, offered to the visible children until one takes it.
  virtual bool Cut(int argument);
  virtual bool Copy(int argument);
  virtual bool Paste(int argument);
  virtual bool Clear(int argument);
  // With raise, a window shown comes to the front, and hiding one brings its
  // next sibling to the front.
  virtual void Show(bool visible, bool raise = false);
  virtual bool IsVisible() const { return m_visible; }
  // Visible, and so is every ancestor.
  virtual bool IsShown() const;
  virtual void UpdateCommandState();
  // A plain window is active when its top-level window is; a window without
  // parent answers its own flag.
  virtual bool IsActive() const;

  // Links the child at the back and places it (see Place); unless flags hold
  // kPlaceNoGrow this window grows to hold it.
  virtual void AddChild(CJWindow* child, int placementMode, CJWindow* anchor, int dx, int dy, int flags);
  // Links the child in front, placed but without growing this window; it
  // becomes the focused child of an active window.
  virtual void AddChildFront(CJWindow* child, int placementMode, CJWindow* anchor, int dx, int dy, int flags);
  // Unlinks the child; it is no longer this window's, nor deleted with it.
  virtual void RemoveChild(CJWindow* child);
  // Rotates the children until the child is the first: the cyclic (tab)
  // order never changes. The request climbs to the top first.
  virtual void BringToFront(CJWindow* child);
  virtual void SendToBack(CJWindow* child);
  // The next (previous) visible tab stop among the siblings, wrapping around;
  // null when there is none other than this window.
  virtual CJWindow* NextTabStop() const;
  virtual CJWindow* PreviousTabStop() const;
  // Tells the parent (code 0, 1 or 2); a window may send its notes elsewhere.
  virtual void NotifyParent(int code);

  // The text (null when none); SetText removes the first '&' and underlines
  // the character after it, which becomes the accelerator letter; with a
  // second '&' the run between the two is underlined and there is no
  // accelerator. Texts are translated first while the translate flag is set.
  virtual void SetText(const char* text);
  const char* GetText() const { return m_hasText ? m_text.c_str() : nullptr; }
  // The text read as a decimal number; 0 for a window without text.
  virtual int GetInt() const;
  virtual float GetFloat() const;
  // SetText with "%d" or "%g".
  virtual void SetInt(int value);
  virtual void SetFloat(float value);
  void SetTranslate(bool translate) { m_translate = translate; }
  void EnableAccelerators(bool enabled) { m_acceleratorsEnabled = enabled; }
  // The upper-case accelerator letter, 0 for none.
  virtual char GetAccelerator() const { return m_accelerator; }
  virtual void SetAccelerator(char letter) { m_accelerator = letter; }
  // 255 when nothing is underlined.
  int GetUnderlinePosition() const { return m_underlinePosition; }
  int GetUnderlineLength() const { return m_underlineLength; }

  // The window's own font, else the toolkit's default font.
  virtual void SetFont(CFont* font) { m_font = font; }
  virtual CFont* GetFont() const;
  const CColor& GetColor(int index) const { return m_colors[index]; }
  void SetBackgroundColor(int red, int green, int blue) { SetOpaqueColor(kBackgroundColor, red, green, blue); }
  void SetLineColor(int red, int green, int blue) { SetOpaqueColor(kLineColor, red, green, blue); }
  void SetTextColor(const CColor& color) { m_colors[kTextColor] = color; }
  void SetFocusColor(int red, int green, int blue) { SetOpaqueColor(kFocusColor, red, green, blue); }
  void SetSelectionColor(int red, int green, int blue) { SetOpaqueColor(kSelectionColor, red, green, blue); }
  void SetFrameColor(int red, int green, int blue) { SetOpaqueColor(kFrameColor, red, green, blue); }
  // The toolkit's measure: the font's height divided by 5, rounded down.
  int GetUnit() const;

  // Layout. The rect is relative to the parent's content origin (its
  // absolute top left minus its scroll offset); SetRect recomputes the
  // absolute and clipped rects of the window and of every descendant.
  virtual void SetRect(const CRect& rect);
  virtual const CRect& GetRect() const { return m_rect; }
  virtual void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, GetHeight()); }
  void SetHeight(int height) { SetSize(GetWidth(), height); }
  void MoveTo(int x, int y);
  void SetX(int x) { MoveTo(x, GetY()); }
  void SetY(int y) { MoveTo(GetX(), y); }
  int GetX() const { return m_rect.left; }
  int GetY() const { return m_rect.top; }
  int GetWidth() const { return m_rect.right - m_rect.left; }
  int GetHeight() const { return m_rect.bottom - m_rect.top; }
  int GetRight() const { return m_rect.right; }
  int GetBottom() const { return m_rect.bottom; }
  // The absolute (screen) rect, not clipped.
  const CRect& GetAbsoluteRect() const { return m_absoluteRect; }
  int GetScreenX() const { return m_absoluteRect.left; }
  int GetScreenY() const { return m_absoluteRect.top; }
  // The absolute rect cut to the parent's clipped rect (all 0 when nothing
  // is left): every hit test uses it.
  const CRect& GetClippedRect() const { return m_clippedRect; }
  // The clipped rect in the window's own drawing coordinates.
  const CRect& GetClipRect() const { return m_clipRect; }
  int GetContentWidth() const { return m_contentWidth; }
  int GetContentHeight() const { return m_contentHeight; }
  // Room taken by decoration at the top and left; 0 in the base.
  virtual int GetTopInset() const { return 0; }
  virtual int GetLeftInset() const { return 0; }
  // The size inside the insets and the window's own scroll bars.
  int ClientWidth() const;
  int ClientHeight() const;
  // Positions the window in its parent by a placement mode (0 to 23), with
  // spacings in units of its font (pixels with kPlacePixels), kDefaultSpacing
  // for the default; then the parent grows to hold it unless kPlaceNoGrow.
  virtual void Place(int mode, CJWindow* anchor, int dx, int dy, int flags);
  // Enlarges the window to hold the child plus the margin (units; the
  // default is the spacing x in pixels); growth climbs the tree.
  virtual void GrowToFit(CJWindow* child, int margin);
  // Gives this window and its next siblings through the last the widest width.
  void EqualizeWidths(CJWindow* last);
  // The text margin in units; also the default of windows constructed later.
  void SetTextMargin(int units);
  int GetTextMargin() const { return m_textMargin; }
  void SetSpacing(int x, int y);
  int GetSpacingX() const { return m_spacingX; }
  int GetSpacingY() const { return m_spacingY; }
  // Scrolls the content, kept inside the content size and never negative.
  void SetScrollOffset(int x, int y);
  void SetScrollX(int x);
  void SetScrollY(int y);
  int GetScrollX() const { return m_scroll != nullptr ? m_scroll->x : 0; }
  int GetScrollY() const { return m_scroll != nullptr ? m_scroll->y : 0; }
  bool HasScrollRecord() const { return m_scroll != nullptr; }
  // 0 means the window's own size.
  void SetContentSize(int width, int height);
  // Whether the window lays out its own scroll bars.
  void SetAutomaticScrollBars(bool automatic);
  // Scrolls back to 0 along a bar the content no longer needs or the window
  // cannot show. The bars' own windows come with the scroll bar control.
  virtual void LayoutScrollBars();
  // Whether a descendant other than the skipped window has exactly that absolute rect.
  virtual bool IsRectTaken(const CRect& absoluteRect, const CJWindow* skipped) const;
  virtual bool HasChildren() const { return !m_children.empty(); }
  virtual void RefreshLayout();
  // Restores the position (and with saveSize the size), visibility and
  // transparency saved under the section (the text when null), and names the
  // section the destructor saves under.
  virtual void LoadSettings(const char* section, bool saveSize);
  virtual void SaveSettings(const char* section, bool saveSize);
  // The cursor over the point (relative to the absolute origin): entry 0 of the cursor table.
  virtual CSequence* GetCursor(SUiPoint point) const;
  // The mouse rests over the window; the base passes it to the parent.
  virtual void OnHover(SUiPoint point);

  CJWindow* GetParent() const { return m_parent; }
  // The top of the parent chain.
  CJWindow* GetRoot();
  // Children, the frontmost first. Owned.
  const std::vector<CJWindow*>& GetChildren() const { return m_children; }
  CJWindow* GetFirstChild() const { return m_children.empty() ? nullptr : m_children.front(); }
  CJWindow* GetNextSibling() const;
  CJWindow* GetPreviousSibling() const;
  // The first direct child whose text equals the name without regard to case.
  CJWindow* FindChild(const char* name) const;
  // Asks the root to repeat the current button for this window (see
  // CJScreenWindow::SetRepeat), and whether it is repeating.
  void RequestRepeat(int delay, int interval);
  bool IsRepeating();
  // The root's tooltip in this window's font; an x of -1 puts it below the pointer.
  void ShowTooltip(int underline, const char* text, int x, int y);
  void ShowTooltipAt(const char* text, int x, int y) { ShowTooltip(-1, text, x, y); }
  // Adds the window in front of this window's parent (of this window when it
  // has none) with the placement mode.
  void OpenSibling(CJWindow* window, int placementMode);
  // The same, the window made modal.
  void OpenModal(CJWindow* window, int placementMode);

  // The enabled flag, and the parent's own flag (one level only).
  bool IsEnabled() const;
  void Enable(bool enabled) { m_enabled = enabled; }
  // The window's own active flag (the chain of first children of an active window).
  bool HasActiveFlag() const { return m_active; }
  void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
  bool IsTabStop() const { return m_tabStop; }
  // Its accelerator activates it although it is no tab stop.
  void SetActivatable(bool activatable) { m_activatable = activatable; }
  void SetFramed(bool framed) { m_framed = framed; }
  bool IsFramed() const { return m_framed; }
  // Windows behind a modal window get no input.
  void SetModal(bool modal) { m_modal = modal; }
  bool IsModal() const { return m_modal; }
  // Sets the flag of the window and of every descendant.
  void SetTransparent(bool transparent);
  bool IsTransparent() const { return m_transparent; }
  unsigned GetCaptureButtons() const { return m_capture; }

  // The buttons that Enter and Escape press.
  void SetDefaultButton(CJWindow* button) { m_defaultButton = button; }
  void SetCancelButton(CJWindow* button) { m_cancelButton = button; }
  CJWindow* GetDefaultButton() const { return m_defaultButton; }
  CJWindow* GetCancelButton() const { return m_cancelButton; }

  // The toolkit's default font: the font given to the root screen window.
  static void SetDefaultFont(CFont* font);
  static CFont* GetDefaultFont();

private:
  CJWindow* SiblingTabStop(int direction) const;
  void DrawChild(COffsetClippedProxyFrame& target, CJWindow* child);
  bool DescribeChild(COffsetClippedProxyFrame& target, CJWindow* child);
  void DrawScrollBarCorner(COffsetClippedProxyFrame& target);
  void DrawGlyphText(CFrameInterface* target, const char* text, int x, int y) const;
  struct SScrollRecord {
    int x = 0;
    int y = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    bool automatic = false;
    bool IsEmpty() const { return x == 0 && y == 0 && contentWidth == 0 && contentHeight == 0 && !automatic; }
  };

  void SetOpaqueColor(int index, int red, int green, int blue) { m_colors[index] = CColor(red, green, blue, 255); }
  // The first step of adding a child: a window whose first child is no
  // visible tab stop focuses its first tab stop.
  static void GiveInitialFocus(CJWindow* child);
  void LinkChild(CJWindow* child, bool inFront);
  // The child takes part in mouse presses: visible, enabled, and under the
  // point or the modal front window.
  bool TakesPress(const CJWindow* child, SUiPoint point) const;
  void ScaleSpacing(int mode, int flags, int& dx, int& dy) const;
  CRect PlacedRect(int mode, const CJWindow* anchor, int dx, int dy) const;
  void PlaceAtMouse(int dx, int dy);
  void KeepReachable(int& x, int& y) const;
  void SetRectOfChildren();
  void FreeEmptyScrollRecord();
  SScrollRecord& ScrollRecord();
  bool AnyChildTakes(bool (CJWindow::*command)(int), int argument);

  CJWindow* m_parent = nullptr;
  std::vector<CJWindow*> m_children;
  CRect m_rect;
  CRect m_clippedRect;
  CRect m_absoluteRect;
  CRect m_clipRect;
  int m_contentWidth = 0;
  int m_contentHeight = 0;
  std::unique_ptr<SScrollRecord> m_scroll;
  std::string m_settingsSection;
  bool m_hasSettingsSection = false;
  bool m_saveSize = false;
  bool m_active = false;
  bool m_tabStop = false;
  bool m_activatable = false;
  bool m_visible = true;
  bool m_enabled = true;
  bool m_framed = false;
  bool m_modal = false;
  bool m_transparent = false;
  bool m_closed = false;
  bool m_firstDrawDone = false;
  bool m_drawn = false;
  unsigned m_capture = 0;
  SUiPoint m_pressPoint;
  int m_spacingX = 0;
  int m_spacingY = 0;
  int m_textMargin = 0;
  CFont* m_font = nullptr;
  CJWindow* m_defaultButton = nullptr;
  CJWindow* m_cancelButton = nullptr;
  std::string m_text;
  bool m_hasText = false;
  bool m_translate = true;
  bool m_acceleratorsEnabled = true;
  char m_accelerator = 0;
  int m_underlinePosition = 255;
  int m_underlineLength = 0;
  CColor m_colors[kColorCount];
  std::unique_ptr<CDirtyRectTracker> m_tracker;
  std::unique_ptr<CFrame> m_activeTexture;
  std::unique_ptr<CFrame> m_inactiveTexture;
};

// Shades the border of a rectangle through the shading tables, as deep as
// the font's unit: edges 1 left, 2 top, 4 right, 8 bottom; raised lights the
// top and left and darkens the bottom and right, sunken the reverse; strong
// uses the outer shades (245 and 40), soft the inner ones (200 and 80).
void DrawUiBevel(const CFont* font, CFrameInterface* target, const CRect& rect, bool raised, int edges, bool strong);

// Which of a window's own scroll bars a content size needs, and which of
// them the window is large enough to show.
struct SScrollBarChoice {
  bool needVertical = false;
  bool needHorizontal = false;
  bool showVertical = false;
  bool showHorizontal = false;
  bool operator==(const SScrollBarChoice&) const = default;
};
SScrollBarChoice ChooseScrollBars(int width, int height, int contentWidth, int contentHeight);

// The entry of the toolkit's cursor table, or entry 0 when that one is empty.
CSequence* GetUiCursor(int index);

// The root of the window tree, "~Screen Window", covering the screen frame:
// the application's root window. Once per update step it turns the changes of
// the mouse and keyboard state into calls on the tree (wheel, double clicks,
// presses, auto-repeats, releases, moves and typed characters); it owns the
// single tooltip and turns the clipboard keys into commands. It draws the
// tree into the screen frame through its own offset-and-clip proxy.
class CJScreenWindow : public CJWindow, public CApplicationRootWindow
{
public:
  // Typed codes of the clipboard keys.
  static constexpr int kCtrlC = 3;
  static constexpr int kCtrlD = 4;
  static constexpr int kInsertCode = KeyCharacter::Insert;
  static constexpr int kDeleteCode = KeyCharacter::Delete;
  static constexpr int kCtrlV = 22;
  static constexpr int kCtrlX = 24;

  // A given font becomes the toolkit's default font. The root takes over the
  // input: the game draws the cursor and the keyboard state starts empty.
  CJScreenWindow(CFrameInterface* screenFrame, CFont* defaultFont);
  // Gives the cursor mode back and empties the keyboard state.
  ~CJScreenWindow() override;

  // When visible, draws the window tree into the screen frame.
  virtual void Render();
  COffsetClippedProxyFrame& GetDrawProxy() { return *m_drawProxy; }
  CFrameInterface* GetScreenFrame() const { return m_screenFrame; }

  // The input pump, then the windows' updates; then frees the windows closed
  // meanwhile, before anything draws them.
  void Update(float seconds) override;
  // Takes the screen frame's size when the display mode changed, draws the
  // tree through the draw proxy (whatever the target), then the tooltip.
  void Draw(CFrameInterface* target) override;
  // The tree's keys, the top level's accelerators without Alt, the game's
  // keys, then the clipboard keys.
  bool KeyDown(int code) override;
  // Hover that no window claimed hides the tooltip.
  void OnHover(SUiPoint point) override;

  // Input routing on (the game's cursor, an empty keyboard state) or off (the
  // system cursor; the windows are not updated either).
  void EnableInput();
  void DisableInput();
  bool IsInputRouted() const { return m_inputRouting; }

  // Shows the text (null or empty hides it) at (x, y), or below the pointer
  // when x is -1; the same text again changes nothing. The underline index
  // (-1 none) underlines one character.
  void ShowTooltip(CFont* font, int underline, const char* text, int x, int y);
  // The tooltip's rect grown by one pixel; false while none is shown.
  bool GetTooltipRect(CRect& rect) const;
  const char* GetTooltipText() const { return m_tooltipText.empty() ? nullptr : m_tooltipText.c_str(); }

  // Repeats the current button for the window after the delay, then every
  // interval (milliseconds; 0 takes the system's keyboard repeat settings).
  void SetRepeat(CJWindow* window, int delay, int interval);
  bool IsRepeating() const;
  // Delivers a mouse move when the position changed since the last one.
  void TrackMouse();
  // A window being deleted leaves the repeat records.
  void ForgetWindow(const CJWindow* window);
  // The presses no window took while one was shown: tools that drive the
  // program tell a control deaf to the pointer by them.
  int GetUntakenPresses() const { return m_untakenPresses; }

  void UpdateWindows(float seconds) override { Update(seconds); }
  void OpenTopWindow(CJWindow* window, int placementMode) override { OpenSibling(window, placementMode); }
  void DrawWindows() override { Render(); }
  void DrawWindowsInto(CFrameInterface& target) override;

private:
  struct SRepeat {
    CJWindow* window = nullptr;
    std::uint32_t nextTime = 0;
    std::uint32_t interval = 0;
    bool repeating = false;
  };
  static constexpr int kButtonCount = 3;

  void RouteInput();
  void RouteDoubleClicks(SUiPoint point, unsigned& held);
  void RouteButton(int button, SUiPoint point, unsigned held, unsigned newlyHeld, std::uint32_t now);
  // A press, and a release, of one button routed to the windows.
  void PressButton(int button, SUiPoint point);
  void ReleaseButton(int button, SUiPoint point);
  void RouteTypedCharacters();
  // The move that follows a press, a release or a key: the cursor of the
  // window under the last position.
  void RefreshCursor();
  bool ClipboardKey(int code);
  void DrawTooltip(CFrameInterface* target);

  CFrameInterface* m_screenFrame;
  std::unique_ptr<COffsetClippedProxyFrame> m_drawProxy;
  bool m_inputRouting = true;
  bool m_savedCursorShown = false;
  SUiPoint m_lastMouse;
  SRepeat m_repeats[kButtonCount];
  int m_currentButton = 0;
  int m_untakenPresses = 0;
  CFont* m_tooltipFont = nullptr;
  std::string m_tooltipText;
  CRect m_tooltipRect;
  bool m_tooltipUnderline = false;
  int m_tooltipUnderlineY = 0;
  int m_tooltipUnderlineLeft = 0;
  int m_tooltipUnderlineRight = 0;
};
