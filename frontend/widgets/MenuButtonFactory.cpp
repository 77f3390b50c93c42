/*
 * Looks up interface frames by folder and name and makes menu buttons on them, either with a full
 * set of images or on one frame that may be null.
 */
#include "frontend/widgets/MenuButtonFactory.h"

#include "graphics/InterfaceFrameTable.h"
#include "ui/JMenuButton.h"

CFrame* FindInterfaceFrame(const char* folder, const char* name)
{
  CInterfaceFrameTable& frames = GetInterfaceFrameTable();
  // Looked up first: a missing frame must not end the program as GetFrame's
  // lookup does.
  if (folder == nullptr || name == nullptr || frames.FindName(folder, name) < 0) {
    return nullptr;
  }
  return frames.GetFrame(folder, name);
}

bool CreateMenuButton(CJWindow* parent, CJMenuButton** button, const char* folder, const char* pictureCaption,
                      const SIntPair* layoutPoint, CJPushButton* partner)
{
  auto* made = new CJMenuButton(parent, "", layoutPoint, partner);
  // Stored before the images load, so the caller holds the button even when the answer is false.
  if (button != nullptr) {
    *button = made;
  }
  return made->LoadImages(folder, pictureCaption);
}

CJMenuButton* CreatePictureButton(const char* folder, const char* name)
{
  return new CJMenuButton(FindInterfaceFrame(folder, name), nullptr);
}
