#include "frontend/MenuButtonFactory.h"

#include "graphics/InterfaceFrameTable.h"
#include "ui/JMenuButton.h"

CFrame* FindInterfaceFrame(const char* group, const char* name)
{
  CInterfaceFrameTable& frames = GetInterfaceFrameTable();
  // Looked up first: a missing frame must not end the program as GetFrame's
  // lookup does.
  if (group == nullptr || name == nullptr || frames.FindName(group, name) < 0) {
    return nullptr;
  }
  return frames.GetFrame(group, name);
}

CJMenuButton* CreateMenuButton(CJWindow* /*parent*/, CJMenuButton** button, const char* group, const char* name,
                               CFrame* image, CFrame* checkedImage)
{
  auto* made = new CJMenuButton(image != nullptr ? image : FindInterfaceFrame(group, name), checkedImage);
  if (button != nullptr) {
    *button = made;
  }
  return made;
}
