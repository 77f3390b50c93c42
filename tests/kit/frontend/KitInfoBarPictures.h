#pragma once
// The pictures an info bar cannot be made without, its open button's
// "Info Bar/Open Button Default" and " Press", listed as the interface frame
// table's only entries (after "!None"). All black: the interface blitter
// draws none of them. Pictures load at the screen depth of 16 bits.

#include "core/FileHandle.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"

#include <gtest/gtest.h>

#include <string>

inline void ListInfoBarOpenButton()
{
  const char* names[] = {"!None", "Info Bar/Open Button Default", "Info Bar/Open Button Press"};
  for (const char* entry : {names[1], names[2]}) {
    CFrame frame;
    frame.Create(8, 8, 16);
    frame.Clear();
    ASSERT_TRUE(frame.SaveFrameFile(("Cache/" + std::string(entry) + ".frm16").c_str(), kOpenMakeFolders));
  }
  GetInterfaceFrameTable().SetEntries(names, 3);
}
