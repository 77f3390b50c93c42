// The game's two data classes inside engine objects: the portrait frame that
// describes a character and the map's own data (minimap picture, song,
// camera scripts), with the older "Camera Script" block name.

#include "missions/OrvaneLayerSaveData.h"

#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/KitTga.h"
#include "missions/MinimapFrameTable.h"
#include "missions/OrvaneFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{

// Replaces the first occurrence only. If the text to replace is missing, the test is marked as
// failed, because it would otherwise go on with unchanged input and prove nothing.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class OrvaneGameDataTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // Entry 0 is the name a reset portrait frame is expected to write for its head and body; the
    // other two give the round trip real names to refer to.
    const char* models[] = {"!Unknown Model", "Head", "Body"};
    GetModelTable().SetEntries(models, 3);
  }
  void TearDown() override
  {
    // The tables are global, so both are emptied here even though only one test fills the minimap
    // table.
    GetMinimapFrameTable().SetEntries(nullptr, 0);
    GetModelTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // A map's data with a camera tour of one script that pauses the game.
  static std::string TourText()
  {
    COrvaneLayerSaveData data;
    data.ResetProperties();
    // The pause flag and the script differ from an empty manager, which has 0 and no scripts, so
    // data lost in loading shows up.
    data.GetCameraScriptManager().m_pauseGame = 1;
    data.GetCameraScriptManager().AddScript();
    return ObjectToText(&data);
  }
};

TEST_F(OrvaneGameDataTest, ADefaultPortraitFrameIsUsableAndHasTheUnknownModels)
{
  COrvaneFrame frame;
  frame.ResetProperties();
  // The frame is only reset, never loaded, so the text shows the defaults alone.
  const std::string text = ObjectToText(&frame);
  EXPECT_NE(text.find("Usable For New Characters=1"), std::string::npos) << text;
  EXPECT_NE(text.find("Head Model=!Unknown Model"), std::string::npos) << text;
  EXPECT_NE(text.find("Body Model=!Unknown Model"), std::string::npos) << text;
}

// Both classes come back byte for byte from each form.
TEST_F(OrvaneGameDataTest, TextAndBinaryRoundTripsAreByteIdentical)
{
  COrvaneFrame frame;
  // Each value differs from the reset frame, which is usable and has unknown models, so a property
  // dropped on the way cannot pass unnoticed.
  ObjectFromText(&frame, "COrvaneFrame\r\n{\r\n\tUsable For New Characters=0\r\n\tBody Model=Body\r\n"
                         "\tHead Model=Head\r\n}\r\n");
  COrvaneLayerSaveData data;
  ObjectFromText(&data, TourText());
  for (CPersistentObject* object : {static_cast<CPersistentObject*>(&frame), static_cast<CPersistentObject*>(&data)}) {
    SCOPED_TRACE(object->GetClassInfo()->GetClassName());
    const std::string text = ObjectToText(object);
    const std::string binary = ObjectToBinary(object);
    // Creates new objects through the class info, so one loop serves both classes. The test owns
    // them and deletes them at the end of each pass.
    CPersistentObject* fromText = object->GetClassInfo()->Create();
    CPersistentObject* fromBinary = object->GetClassInfo()->Create();
    ObjectFromText(fromText, text);
    ASSERT_TRUE(ObjectFromBinary(fromBinary, binary));
    // Saving the reloaded object must repeat the first saved form exactly. The comparison is with
    // the object's own output and not with the text typed above.
    EXPECT_EQ(ObjectToText(fromText), text);
    EXPECT_EQ(ObjectToBinary(fromBinary), binary);
    delete fromText;
    delete fromBinary;
  }
}

TEST_F(OrvaneGameDataTest, TheCameraScriptBlockLoadsTheSameManager)
{
  const std::string canonical = TourText();
  COrvaneLayerSaveData older;
  // Only the block's name changes; its content stays that of the current form.
  ObjectFromText(&older, Replaced(canonical, "Camera Script Manager=", "Camera Script="));
  EXPECT_EQ(older.GetCameraScriptManager().GetScriptCount(), 1u);
  EXPECT_EQ(older.GetCameraScriptManager().m_pauseGame, 1);
  // Saving again gives the canonical text, so the older name is accepted on loading but the
  // current one is written.
  EXPECT_EQ(ObjectToText(&older), canonical);

  COrvaneLayerSaveData lowerCase;
  // The older name must be recognised in lower case too.
  ObjectFromText(&lowerCase, Replaced(canonical, "Camera Script Manager=", "camera script="));
  EXPECT_EQ(ObjectToText(&lowerCase), canonical);
}

TEST_F(OrvaneGameDataTest, WithoutEitherBlockTheManagerIsEmptyAndOtherBlocksAreSkipped)
{
  COrvaneLayerSaveData data;
  // The unknown block holds a key that looks like camera script data. The whole block must be
  // skipped, or the inner line could be taken for the manager's own and change its count.
  ObjectFromText(&data, "COrvaneLayerSaveData\r\n{\r\n\tOld Block=CThing\r\n\t{\r\n\t\tCamera Script Array=3\r\n"
                        "\t}\r\n}\r\n");
  EXPECT_EQ(data.GetCameraScriptManager().GetScriptCount(), 0u);
  EXPECT_EQ(data.GetCameraScriptManager().m_pauseGame, 0);
}

TEST_F(OrvaneGameDataTest, TheMinimapImageIsTheNamedEntryAndEntryZeroBeyondTheTable)
{
  COrvaneLayerSaveData data;
  data.ResetProperties();
  // Falling back to entry 0 needs an entry, so an empty table gives null.
  EXPECT_EQ(data.GetMinimapImage(), nullptr) << "an empty table has no picture";

  // The widths 3 and 5 tell which of the two pictures was returned.
  WriteFile("Levels/Minimaps/First.tga", PlainTga(3, 2));
  WriteFile("Levels/Minimaps/Second.tga", PlainTga(5, 2));
  const char* names[] = {"Minimaps/First", "Minimaps/Second"};
  GetMinimapFrameTable().SetEntries(names, 2);
  struct SCase {
    std::int32_t index;
    int width;
  };
  // With two entries, 0 and 1 are valid. Index 2 is just past the end, -4 is negative and 1000 is
  // far outside; these three must give entry 0, the picture 3 wide.
  for (const SCase& c : {SCase{0, 3}, SCase{1, 5}, SCase{2, 3}, SCase{-4, 3}, SCase{1000, 3}}) {
    CClassInfo* info = COrvaneLayerSaveData::GetStaticClassInfo();
    // Writes the index straight into the field through its property, so that values no name in the
    // table stands for reach GetMinimapImage.
    info->FindProperty("Minimap Image")->FieldAs<std::int32_t>(PropertyTarget(&data)) = c.index;
    CFrame* frame = data.GetMinimapImage();
    ASSERT_NE(frame, nullptr) << c.index;
    EXPECT_EQ(frame->GetWidth(), c.width) << c.index;
  }
}

} // namespace
