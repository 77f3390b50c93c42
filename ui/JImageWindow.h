#pragma once
// CJImageWindow: a panel whose face is one picture of the interface graphics,
// centred in the window. It takes a press only on an opaque pixel of its
// picture, so the playfield behind gets the presses that fall on the
// picture's transparent parts. The base of the in-game interface windows.

#include "ui/InterfacePicture.h"
#include "ui/JPanelWindow.h"

class CFrame;
class CWindowDrawState;

class CJImageWindow : public CJPanelWindow
{
public:
  // With both folder and name the window takes the picture's size and lays
  // its children out without horizontal spacing; a picture the table does
  // not know leaves it 50 by 50 without one, as does a missing folder or name.
  CJImageWindow(CJWindow* parent, const char* name, const char* imageFolder, const char* imageName);
  // Releases the picture's table entry.
  ~CJImageWindow() override;

  // A child's press, else a press on an opaque pixel of the picture (which
  // does nothing but keep it from the windows behind).
  bool MouseDown(int button, SUiPoint point) override;
  // The picture, centred (halves rounded toward minus infinity).
  void DrawFace(CFrameInterface* target) override;

  // Null without a picture.
  CFrame* GetImage() const { return m_image.Get(); }

protected:
  // What the face reads (see WriteDrawState), for the windows that list
  // what they draw over it.
  void WriteFaceState(CWindowDrawState& state) const;

private:
  // Where the picture's top left lies in the window.
  SUiPoint ImageOrigin(const CFrame& image) const;

  CInterfacePicture m_image;
};
