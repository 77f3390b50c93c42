#pragma once
// The front end's menu buttons: their images are interface frames named by a
// group and a name.

class CFrame;
class CJMenuButton;
class CJWindow;

// A menu button over the interface frame "<group>/<name>" (unless an image is
// given), not linked into the parent: the caller adds it. A group without
// that frame gives a button without image.
CJMenuButton* CreateMenuButton(CJWindow* parent, CJMenuButton** button, const char* group, const char* name,
                               CFrame* image, CFrame* checkedImage);

// The interface frame "<group>/<name>"; null when the table has none.
CFrame* FindInterfaceFrame(const char* group, const char* name);
