#pragma once
// A fresh folder at 16 bits whose interface frame table lists the pictures a
// screen needs, each a plain frame of its own size and colour written in the
// cache; the table is emptied again afterwards. Settings go to a file of the
// folder.

#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "core/FileHandle.h"
#include "core/SettingsFile.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SKitPicture {
  std::string entry; // "<folder>/<name>"
  int width;
  int height;
  CColor color;
};

class CKitMenuPicturesTest : public CFileTest
{
protected:
  static constexpr const char* kSettings = "./Tavrel.CFG";

  void SetUp() override
  {
    CFileTest::SetUp();
    SetSettingsFileName(kSettings);
  }

  void TearDown() override
  {
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  static void ListPictures(const std::vector<SKitPicture>& pictures)
  {
    std::vector<const char*> names;
    for (const SKitPicture& picture : pictures) {
      CFrame frame;
      frame.Create(picture.width, picture.height, 16);
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
          frame.PutPixel(x, y, &picture.color);
        }
      }
      ASSERT_TRUE(frame.SaveFrameFile(("Cache/" + picture.entry + ".frm16").c_str(), kOpenMakeFolders));
      names.push_back(picture.entry.c_str());
    }
    GetInterfaceFrameTable().SetEntries(names.data(), static_cast<int>(names.size()));
  }

  CScreenDepthScope m_screen{16};
};
