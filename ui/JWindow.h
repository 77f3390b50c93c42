#pragma once
// The base of every window of the toolkit. This first version carries what
// the application and the first dialogs drive: the child list, placement of
// children, the window's rectangle, padding, font and enabled flag, the
// notifications children send their parent, closing, the per-step update and
// drawing the children from the back to the front; clipping, input routing
// and focus come with the window toolkit.

#include "core/ApplicationRootWindow.h"
#include "graphics/Color.h"

#include <string>
#include <vector>

class CFont;
class CFrameInterface;

class CJWindow
{
public:
  // Placement modes of AddChild.
  static constexpr int kPlaceAsSet = 0;
  static constexpr int kPlaceTopLeft = 1;
  static constexpr int kPlaceBelowAnchor = 9;
  static constexpr int kPlaceRightOfPrevious = 14;
  // Notification codes a child sends its parent.
  static constexpr int kNotifyClick = 0;
  static constexpr int kNotifyValueChanged = 1;
  // Indices of the window's colours.
  static constexpr int kBackgroundColor = 0;
  static constexpr int kLineColor = 1;
  static constexpr int kTextColor = 2;
  static constexpr int kFocusColor = 3;
  static constexpr int kSelectionColor = 4;
  static constexpr int kFrameColor = 5;
  static constexpr int kColorCount = 6;

  CJWindow();
  CJWindow(const CJWindow&) = delete;
  CJWindow& operator=(const CJWindow&) = delete;
  virtual ~CJWindow();

  // Routes this step's input and updates the children, frontmost first.
  virtual void Update(float seconds);
  // Draws the visible children into the target, the backmost first, so that
  // the front ones end on top. Windows draw their face first and then call it.
  virtual void Draw(CFrameInterface* target);
  // Puts a window in front of this window's parent (of this window when it
  // has none); mode 6 opens it modal.
  void OpenSibling(CJWindow* window, int placementMode);

  // Links the child in front of the others and places it: at (dx, dy) inside
  // this window's padding (top left), below the anchor, right of the child
  // added before it, or where it was set.
  void AddChild(CJWindow* child, int placementMode, CJWindow* anchor, int dx, int dy, int flags);
  // A notification from a child (kNotifyClick, kNotifyValueChanged); nothing
  // in the base.
  virtual void OnNotify(CJWindow* sender, int code);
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
  // Unlinks the child; it is no longer this window's, nor deleted with it.
  void RemoveChild(CJWindow* child);

  void SetX(int x) { m_x = x; }
  void SetY(int y) { m_y = y; }
  void MoveTo(int x, int y);
  void SetWidth(int width) { m_width = width; }
  void SetHeight(int height) { m_height = height; }
  // Grows the window so that every child fits inside it with the padding around.
  void GrowToFit();
  int GetX() const { return m_x; }
  int GetY() const { return m_y; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetRight() const { return m_x + m_width; }
  // The top left in the root window's coordinates: positions are relative to the parent.
  int GetScreenX() const { return m_x + (m_parent != nullptr ? m_parent->GetScreenX() : 0); }
  int GetScreenY() const { return m_y + (m_parent != nullptr ? m_parent->GetScreenY() : 0); }
  int GetBottom() const { return m_y + m_height; }
  void SetPadding(int padding) { m_padding = padding; }
  int GetPadding() const { return m_padding; }
  void Enable(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }
  // The window's own font, else the toolkit's default font.
  void SetFont(CFont* font) { m_font = font; }
  CFont* GetFont() const;
  // The buttons that Enter and Escape press.
  void SetDefaultButton(CJWindow* button) { m_defaultButton = button; }
  void SetCancelButton(CJWindow* button) { m_cancelButton = button; }
  CJWindow* GetDefaultButton() const { return m_defaultButton; }
  CJWindow* GetCancelButton() const { return m_cancelButton; }

  // The text (null when none); SetText removes the first '&' and underlines
  // the character after it, which becomes the accelerator letter; with a
  // second '&' the run between the two is underlined and there is no
  // accelerator. Texts are translated first while the translate flag is set.
  void SetText(const char* text);
  const char* GetText() const { return m_hasText ? m_text.c_str() : nullptr; }
  // The text read as a decimal number; 0 for a window without text.
  int GetInt() const;
  float GetFloat() const;
  // SetText with "%d" or "%g".
  void SetInt(int value);
  void SetFloat(float value);
  void SetTranslate(bool translate) { m_translate = translate; }
  void EnableAccelerators(bool enabled) { m_acceleratorsEnabled = enabled; }
  // The upper-case accelerator letter, 0 for none.
  char GetAccelerator() const { return m_accelerator; }
  void SetAccelerator(char letter) { m_accelerator = letter; }
  // 255 when nothing is underlined.
  int GetUnderlinePosition() const { return m_underlinePosition; }
  int GetUnderlineLength() const { return m_underlineLength; }

  const CColor& GetColor(int index) const { return m_colors[index]; }
  void SetBackgroundColor(int red, int green, int blue) { SetOpaqueColor(kBackgroundColor, red, green, blue); }
  void SetLineColor(int red, int green, int blue) { SetOpaqueColor(kLineColor, red, green, blue); }
  void SetTextColor(const CColor& color) { m_colors[kTextColor] = color; }
  void SetFocusColor(int red, int green, int blue) { SetOpaqueColor(kFocusColor, red, green, blue); }
  void SetSelectionColor(int red, int green, int blue) { SetOpaqueColor(kSelectionColor, red, green, blue); }
  void SetFrameColor(int red, int green, int blue) { SetOpaqueColor(kFrameColor, red, green, blue); }
  // The toolkit's measure: the font's height divided by 5, rounded down.
  int GetUnit() const;

  CJWindow* GetParent() const { return m_parent; }
  // Children, the frontmost first. Owned.
  const std::vector<CJWindow*>& GetChildren() const { return m_children; }
  int GetPlacementMode() const { return m_placementMode; }
  bool IsVisible() const { return m_visible; }
  // Windows with something to start or stop on showing override it.
  virtual void Show(bool visible) { m_visible = visible; }

  // The toolkit's default font: the font given to the root screen window.
  static void SetDefaultFont(CFont* font);
  static CFont* GetDefaultFont();

protected:
  // Sends a notification to the parent, when there is one.
  void NotifyParent(int code);

private:
  void AddChildInFront(CJWindow* child, int placementMode);
  void SetOpaqueColor(int index, int red, int green, int blue) { m_colors[index] = CColor(red, green, blue, 255); }

  CJWindow* m_parent = nullptr;
  std::vector<CJWindow*> m_children;
  int m_placementMode = 0;
  bool m_visible = true;
  bool m_enabled = true;
  bool m_closed = false;
  int m_x = 0;
  int m_y = 0;
  int m_width = 0;
  int m_height = 0;
  int m_padding = 0;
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
};

// The root window of the toolkit, covering the screen frame: the
// application's root window. This first version draws straight into the
// frame; the draw proxy, the input pump, tooltips and the clipboard keys come
// with the window toolkit.
class CJScreenWindow : public CJWindow, public CApplicationRootWindow
{
public:
  // A given font becomes the toolkit's default font.
  CJScreenWindow(CFrameInterface* screenFrame, CFont* defaultFont);

  // When visible, draws the window tree into the screen frame.
  virtual void Render();
  CFrameInterface* GetScreenFrame() const { return m_screenFrame; }

  // Updates the tree, then frees the windows closed during the update,
  // before anything draws them.
  void Update(float seconds) override;
  void UpdateWindows(float seconds) override { Update(seconds); }
  void OpenTopWindow(CJWindow* window, int placementMode) override { OpenSibling(window, placementMode); }
  void DrawWindows() override { Render(); }

private:
  CFrameInterface* m_screenFrame;
};
