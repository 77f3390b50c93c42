// The controls dialog's binding button: it blinks while it waits for an
// input, the root gives up input meanwhile, and its parent hears of a
// changed binding but not of one Escape put back.

#include "kit/core/FileTestSupport.h"
#include "kit/ui/KitBindings.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "core/KeyboardState.h"
#include "core/SettingsFile.h"
#include "ui/BindButton.h"
#include "ui/ControlMapper.h"
#include "ui/JStaticText.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace
{
constexpr int kBoundCommand = 0;

class CNotedParent : public CJWindow
{
public:
  // What its children told it (its own first-draw note has no sender).
  void OnNotify(CJWindow* sender, int code) override
  {
    if (sender != nullptr) {
      codes.push_back(code);
    }
  }
  std::vector<int> codes;
};

class BindButton : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    SetSettingsFileName("Tavrel.CFG");
    m_mapperOwner = std::make_unique<CControlMapper>(0, -1, 2);
    CControlMapper& mapper = *m_mapperOwner;
    mapper.DefineCommand(0, "General", "Jump", 1, 0);
    mapper.DefineCommand(1, "General", "Duck", 1, 0);
    // Jump starts on key 30, which Escape must leave in place, and Duck on key 31; key 32, pressed
    // in a test below, belongs to neither.
    mapper.Bind(0, 30, 0, 0, 0);
    mapper.Bind(1, 31, 0, 0, 0);
    m_parent = new CNotedParent;
    m_root.AddChild(m_parent, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    m_parent->SetRect(CRect(0, 0, 400, 200));
    m_button = new CBindButton(m_parent, "Jump");
    m_parent->AddChild(m_button, CJWindow::kPlaceTopLeft, nullptr, 0, 0, 0);
    m_label = new CJStaticText(m_parent, "XXXXXXXX", false);
    m_parent->AddChild(m_label, CJWindow::kPlaceRightOfPrevious, nullptr, 0, 0, 0);
    // Set comes first: RefreshLabel needs the mapper, the command and the label to write the
    // binding over the X's.
    m_button->GetCapture().Set(&mapper, kBoundCommand, m_label);
    m_button->GetCapture().RefreshLabel();
  }

  // The click and the first draw, which begins the mapper's capture.
  void StartCapture()
  {
    m_button->Click();
    CUiTestBed::SetTicks(0);
    m_root.Render();
  }
  // One frame is drawn with the key down and one after its release, so that the capture meets a
  // whole key press.
  void Press(int key)
  {
    GetKeyboardState().OnKeyDown(key);
    m_root.Render();
    GetKeyboardState().OnKeyUp(key);
    m_root.Render();
  }
  int BoundKey() const { return BoundKeyOf(*m_mapperOwner, kBoundCommand); }

  CUiTestBed m_bed;
  CPatternFont m_font;
  // Declared after m_bed and m_font because it takes their addresses, and members are built in the
  // order of declaration.
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
  std::unique_ptr<CControlMapper> m_mapperOwner;
  CNotedParent* m_parent = nullptr;
  CBindButton* m_button = nullptr;
  CJStaticText* m_label = nullptr;
};

TEST_F(BindButton, BlinksOnBitNineOfTheClockWhileTheRootGivesUpInput)
{
  StartCapture();
  EXPECT_FALSE(m_root.IsInputRouted());
  // Bit nine is worth 512, so the button is checked for 512 ticks out of 1024: the bit is clear at
  // 511, set from 512 to 1023, clear at 1024 and set again at 1536, which is 1024 + 512.
  const int expected[] = {0, 1, 1, 0, 1};
  const std::uint32_t ticks[] = {511, 512, 1023, 1024, 1536};
  for (int i = 0; i < 5; ++i) {
    CUiTestBed::SetTicks(ticks[i]);
    m_root.Render();
    EXPECT_EQ(m_button->GetChecked(), expected[i]) << ticks[i];
  }
}

TEST_F(BindButton, ACapturedKeyIsBoundAndTheParentHearsOfIt)
{
  StartCapture();
  Press(32);
  EXPECT_FALSE(m_button->GetCapture().IsCapturing());
  EXPECT_TRUE(m_root.IsInputRouted()) << "the root takes input back";
  EXPECT_EQ(m_button->GetChecked(), 0);
  EXPECT_EQ(BoundKey(), 32);
  std::string binding;
  m_mapperOwner->DescribeBinding(kBoundCommand, binding);
  // The label is compared with the mapper's own wording, so the test does not depend on how a key
  // is named.
  EXPECT_EQ(std::string(m_label->GetText()), binding);
  // The click that starts the capture is noted first, the changed binding when the key has been
  // taken.
  EXPECT_EQ(m_parent->codes, (std::vector<int>{CJWindow::kNotifyClick, CBindButton::kBindingChangedCode}));
}

TEST_F(BindButton, EscapeRestoresTheBindingWithoutTellingTheParent)
{
  StartCapture();
  // Key code 1 is Escape: it ends the capture and is not bound itself.
  Press(1);
  EXPECT_FALSE(m_button->GetCapture().IsCapturing());
  EXPECT_EQ(BoundKey(), 30);
  EXPECT_EQ(m_parent->codes, std::vector<int>{CJWindow::kNotifyClick});
}

TEST_F(BindButton, WithoutAMapperAClickCapturesNothing)
{
  m_button->GetCapture().Set(nullptr, kBoundCommand, m_label);
  m_button->Click();
  EXPECT_FALSE(m_button->GetCapture().IsCapturing());
  EXPECT_TRUE(m_root.IsInputRouted());
  // Without a mapper even the click is not passed on to the parent.
  EXPECT_TRUE(m_parent->codes.empty());
}
} // namespace
