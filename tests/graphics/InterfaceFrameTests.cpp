/*
 * Checks which load steps an interface frame obeys, and how a DIB frame lets go of the objects
 * attached to it. Art is written as a 32-bit image and loaded on a 16-bit screen with steps that
 * keep 32 bits, so the resulting depth tells whose steps were used. The DIB test counts calls of a
 * release callback.
 */
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/ScreenDepthScope.h"

#include "graphics/DibFrame.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/InterfaceFrame.h"
#include "graphics/TgaImage.h"

#include <gtest/gtest.h>

namespace
{

class InterfaceFrameTest : public CFileTest
{
protected:
  void WriteArt()
  {
    CFrame art;
    GraphicsTest::FillSprite32(art, 21, 13, 5);
    ASSERT_TRUE(WriteRleTga(art, "Art/Panel.tga", kOpenMakeFolders));
  }
  // Steps that keep 32 bits: no conversion at all.
  static void KeepDepth(CFrameLoadSteps& steps) { steps.SetDepth(32); }
};

TEST_F(InterfaceFrameTest, UncompressedEndsAtTheScreenDepthWhateverTheSteps)
{
  CScreenDepthScope screen(16);
  WriteArt();
  CFrameLoadSteps steps;
  KeepDepth(steps);
  CInterfaceFrame frame;
  // With compression off the caller's 32-bit steps do not decide the depth; the screen's 16 bits
  // do.
  frame.SetCompressed(0);
  ASSERT_TRUE(frame.Load("Art/Panel.tga", &steps, nullptr));
  EXPECT_EQ(frame.GetBitDepth(), 16);
}

TEST_F(InterfaceFrameTest, CompressedUsesTheCallersSteps)
{
  CScreenDepthScope screen(16);
  WriteArt();
  CFrameLoadSteps steps;
  KeepDepth(steps);
  CInterfaceFrame frame;
  ASSERT_EQ(frame.GetCompressed(), 1);
  ASSERT_TRUE(frame.Load("Art/Panel.tga", &steps, nullptr));
  EXPECT_EQ(frame.GetBitDepth(), 32);
  CInterfaceFrame missing;
  EXPECT_FALSE(missing.Load("Art/Nothing.tga", &steps, nullptr));
}

int g_released = 0;
void Release(void*)
{
  ++g_released;
}

TEST(DibFrame, ReleasesEachObjectThatIsSet)
{
  g_released = 0;
  {
    CDIBFrame frame;
    frame.Create(4, 4, 16);
    frame.FreePixels();
    // Only the addresses matter. Both variables are gone before the frame's destructor runs, and
    // Release never reads through its argument.
    int bitmap = 0, companion = 0;
    frame.AttachObjects(&bitmap, &companion, Release);
    EXPECT_EQ(frame.GetBitmap(), &bitmap);
  }
  EXPECT_EQ(g_released, 2);
  {
    CDIBFrame empty;
  }
  EXPECT_EQ(g_released, 2);
}

} // namespace
