#pragma once
// A fresh folder at 16 bits whose interface frame table lists the one picture
// a test draws (its plain frame written in the cache); the table is emptied
// again afterwards.

#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/FileHandle.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"

#include <gtest/gtest.h>

#include <string>

class CInterfacePictureTest : public CFileTest
{
protected:
  void TearDown() override
  {
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // Writes the picture of folder/name and makes it the table's only entry.
  static void ListPicture(const char* folder, const char* name, const CFrame& picture)
  {
    const std::string entry = std::string(folder) + "/" + name;
    ASSERT_TRUE(picture.SaveFrameFile(("Cache/" + entry + ".frm16").c_str(), kOpenMakeFolders));
    const char* pictures[] = {entry.c_str()};
    GetInterfaceFrameTable().SetEntries(pictures, 1);
  }

  static bool IsPictureLoaded() { return GetInterfaceFrameTable().IsItemLoaded(0); }

  CScreenDepthScope m_screen{16};
};
