#pragma once
// The front end's menu buttons: their pictures are interface frames named by
// a folder and a name.

#include "core/ScalarProperties.h"

class CFrame;
class CJMenuButton;
class CJPushButton;
class CJWindow;

// Makes a menu button (parent, no caption, the layout point and group
// partner), stores it through the out pointer (when given) and answers its
// LoadImages (folder, picture caption). The button is not linked into the
// parent: the screen adds it.
bool CreateMenuButton(CJWindow* parent, CJMenuButton** button, const char* folder, const char* pictureCaption,
                      const SIntPair* layoutPoint, CJPushButton* partner);

// A menu button on the interface frame "<folder>/<name>" alone (none when
// the table lacks it), for screens that name their pictures in full.
CJMenuButton* CreatePictureButton(const char* folder, const char* name);

// The interface frame "<folder>/<name>"; null when the table has none.
CFrame* FindInterfaceFrame(const char* folder, const char* name);
