// The inventory icon table loads TGAs (plain and run-length) through its load
// steps: each frame is cropped to its visible area and run-length encoded,
// on screens of either depth. The images are drawn by ImageMagick at test
// time; the cropped size is the one ImageMagick's own trim reports.

#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "items/InventoryDefinitionTables.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
struct SIconCase {
  const char* name;
  const char* compression;
  int screenDepth;
  // Run-length frames have no 24-bit form: they stay at 32 bits there.
  int frameDepth;
};

class InventoryIconTableTest : public CFileTest, public testing::WithParamInterface<SIconCase>
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    if (!Run("convert -version")) {
      GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
  }

  // A sprite on a transparent ground, off centre so that cropping moves it.
  static void DrawIcon(const std::string& path, const char* compression)
  {
    const std::string command = "convert -size 40x30 xc:none -fill 'rgba(200,40,40,1)' -draw 'rectangle 9,4 24,18' "
                                "-fill 'rgba(40,40,200,0.5)' -draw 'circle 28,20 28,24' -compress " +
                                std::string(compression) + " '" + path + "'";
    ASSERT_TRUE(Run(command)) << command;
  }

  // The "WxH" that `convert x.tga -trim info:` gives for the image.
  static std::string TrimmedSize(const std::string& path)
  {
    // The line is "<file> TGA WxH ...", and the file name has spaces.
    std::istringstream words(Capture("convert '" + path + "' -trim info:"));
    std::string word;
    while (words >> word && word != "TGA") {
    }
    words >> word;
    return word;
  }
};

TEST_P(InventoryIconTableTest, AFrameIsCroppedToWhatTrimKeepsAndEncoded)
{
  const CScreenDepthScope depth(GetParam().screenDepth);
  const std::string path = std::string("Inventory/Icon Frames/") + GetParam().name + ".tga";
  WriteFile(path, "");
  DrawIcon(path, GetParam().compression);
  LoadInventoryDefinitions();
  const int index = GetInventoryIconTable().Find(GetParam().name);
  ASSERT_EQ(index, 0);
  CFrame* frame = GetInventoryIconTable().GetFrame(index);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(std::to_string(frame->GetWidth()) + "x" + std::to_string(frame->GetHeight()), TrimmedSize(path));
  EXPECT_NE(frame->GetFormat() & FrameRunLengthFlag, 0u) << "encoded";
  EXPECT_EQ(frame->GetBitDepth(), GetParam().frameDepth) << "converted to the screen depth";
}

INSTANTIATE_TEST_SUITE_P(Images, InventoryIconTableTest,
                         testing::Values(SIconCase{"Plain", "None", 16, 16}, SIconCase{"Packed", "RLE", 16, 16},
                                         SIconCase{"Dithered", "RLE", 24, 32}),
                         [](const testing::TestParamInfo<SIconCase>& info) { return std::string(info.param.name); });

} // namespace
