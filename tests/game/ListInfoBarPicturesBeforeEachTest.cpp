// The game opens its info bar whenever play starts, and the bar cannot be
// made without its open button's pictures (a picture the interface does not
// list ends the program, as in the game). The games of these tests start
// play without the project's pictures: before each test that has not listed
// interface pictures of its own, the open button's names are listed (their
// files are absent, so the button draws nothing).

#include "graphics/InterfaceFrameTable.h"

#include <gtest/gtest.h>

namespace
{

class CListInfoBarPicturesListener : public testing::EmptyTestEventListener
{
  void OnTestStart(const testing::TestInfo&) override
  {
    CInterfaceFrameTable& frames = GetInterfaceFrameTable();
    if (frames.GetEntryCount() == 0) {
      const char* names[] = {"!None", "Info Bar/Open Button Default", "Info Bar/Open Button Press"};
      frames.SetEntries(names, 3);
    }
  }
};

const bool kListenerAdded =
    (testing::UnitTest::GetInstance()->listeners().Append(new CListInfoBarPicturesListener()), true);

} // namespace
