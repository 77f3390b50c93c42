#pragma once
// The window toolkit as the application hands it its fonts: the default font
// of every window and the root window over the interface frame. The toolkit
// registers itself at start-up; a program linked without it has no root
// window.

class CApplicationRootWindow;
class CFont;
class CFrameInterface;

class CApplicationWindowToolkit
{
public:
  virtual ~CApplicationWindowToolkit() = default;

  // The font a window takes when neither it nor its parent has one.
  virtual void SetDefaultFont(CFont*) {}
  // A new root window covering the frame, the font becoming the default
  // font; the caller owns it. Null when there is no toolkit.
  virtual CApplicationRootWindow* CreateRootWindow(CFrameInterface*, CFont*) { return nullptr; }
};

// Makes the toolkit the application reaches; null puts the empty one back.
void SetApplicationWindowToolkit(CApplicationWindowToolkit* toolkit);
// The registered toolkit, or an empty one that makes no windows.
CApplicationWindowToolkit& GetApplicationWindowToolkit();
// Whether a toolkit was registered (the empty one stands in otherwise).
bool IsApplicationWindowToolkitRegistered();
