/*
 * Tests a slider's stepping, thumb position, notifications and dragging with exact integer
 * results. Sliders are either built on the stack, to check the arithmetic alone, or added to a
 * dialog that records notification codes and then driven by keys, wheel and mouse. The expected
 * numbers rest on an 11 pixel thumb, so a slider 111 wide has 100 pixels of travel, one for each
 * interval of a count of 101.
 */
#include "ui/JSlider.h"

#include "kit/ui/UiSoundTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int kHome = 5;
constexpr int kLeft = 11;
constexpr int kRight = 12;
constexpr int kEnd = 14;

class CValueNotes : public CJWindow
{
public:
  void OnNotify(CJWindow* /*sender*/, int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

class JSliders : public CUiSoundTest
{
protected:
  void SetUp() override
  {
    CUiSoundTest::SetUp();
    m_dialog = Place(new CValueNotes, CRect(0, 0, 400, 300));
  }

  CJSlider* AddSlider(unsigned count, int step, int width)
  {
    auto* slider = new CJSlider(m_dialog, count, step);
    return Place(slider, CRect(20, 20, 20 + width, 20 + slider->GetHeight()), m_dialog);
  }

  CValueNotes* m_dialog = nullptr;
};

// The font is 10 pixels high: a unit of 2 and a thumb 11 pixels wide.
TEST_F(JSliders, TheDefaultStepIsAboutATwentiethAndAtLeastOne)
{
  // A twentieth of 3333 is 166.65 and gives 167, so the share is rounded rather than cut; 9 would
  // round to 0 and is raised to 1. A given step such as 7 is kept.
  const struct {
    unsigned count;
    int step;
    int expected;
  } cases[] = {{101, 0, 5}, {3333, 0, 167}, {1, 0, 1}, {0, 0, 1}, {9, 0, 1}, {101, 7, 7}};
  for (const auto& stepCase : cases) {
    CJSlider slider(m_dialog, stepCase.count, stepCase.step);
    EXPECT_EQ(slider.GetStep(), stepCase.expected) << stepCase.count << " " << stepCase.step;
  }
  CJSlider slider(m_dialog, 0, 0);
  EXPECT_EQ(slider.GetCount(), 1u) << "no position acts as one";
  EXPECT_EQ(slider.GetWidth(), m_font.GetTextWidth("~Slider", -1) + 4 * 2 + 2);
  EXPECT_EQ(slider.GetHeight(), 10 + 4 * 2 + 2);
  EXPECT_TRUE(slider.IsTabStop());
}

// x = (e x value + (count - 1) / 2) / (count - 1) with e = width - 11.
TEST_F(JSliders, TheThumbStandsAtTheValuesShareOfTheTravel)
{
  // For count 4 and width 21, e is 10 and value 1 gives (10 + 1) / 3 = 3. A count of 1 would
  // divide by zero and a width of 5 makes the travel negative; both must give 0.
  const struct {
    unsigned count;
    int width;
    int value;
    int thumbX;
  } cases[] = {{1, 200, 0, 0}, {101, 111, 50, 50},   {101, 111, 1, 1}, {3, 21, 1, 5},
               {4, 21, 1, 3},  {101, 111, 100, 100}, {101, 11, 60, 0}, {101, 5, 60, 0}};
  for (const auto& thumbCase : cases) {
    CJSlider slider(m_dialog, thumbCase.count, 0);
    slider.SetSize(thumbCase.width, 20);
    slider.SetValue(thumbCase.value, true);
    EXPECT_EQ(slider.GetThumbX(), thumbCase.thumbX)
        << thumbCase.count << " " << thumbCase.width << " " << thumbCase.value;
  }
}

TEST_F(JSliders, KeysAndTheWheelMoveByTheStepWithinTheCount)
{
  CJSlider* slider = AddSlider(101, 0, 111);
  const struct {
    int start;
    int code;
    int expected;
  } cases[] = {{0, kRight, 5},    {5, kLeft, 0},   {3, kLeft, 0},  {98, kRight, 100}, {95, kRight, 100},
               {96, kRight, 100}, {40, kEnd, 100}, {40, kHome, 0}, {6, kLeft, 1}};
  for (const auto& keyCase : cases) {
    slider->SetValue(keyCase.start, true);
    m_dialog->codes.clear();
    Type(static_cast<unsigned>(keyCase.code));
    EXPECT_EQ(slider->GetValue(), keyCase.expected) << keyCase.start << " " << keyCase.code;
    EXPECT_EQ(m_dialog->codes, std::vector<int>{CJWindow::kNotifyValueChanged}) << keyCase.start << " " << keyCase.code;
  }
  slider->SetValue(50, true);
  m_bed.MoveMouse(30, 25);
  Step();
  // Three wheel steps in one call still move by one step of 5, from 50 to 45, unlike the scroll
  // bar, which multiplies.
  m_bed.Wheel(-3 * 120);
  Step();
  EXPECT_EQ(slider->GetValue(), 45) << "one move per call, whatever the steps";
  m_bed.Wheel(120);
  Step();
  EXPECT_EQ(slider->GetValue(), 50);
}

TEST_F(JSliders, SetValueNotifiesOnlyAChangeAndOnlyWhenNotQuiet)
{
  CJSlider* slider = AddSlider(101, 0, 111);
  slider->SetValue(10, true);
  slider->SetValue(10, false);
  EXPECT_TRUE(m_dialog->codes.empty());
  slider->SetValue(11, false);
  EXPECT_EQ(m_dialog->codes, std::vector<int>{CJWindow::kNotifyValueChanged});
}

// value = ((count - 1) x (x - 5 - left) + e / 2) / e, clamped.
TEST_F(JSliders, DraggingPutsTheValueUnderThePointer)
{
  CJSlider* slider = AddSlider(101, 0, 111);
  const int left = slider->GetScreenX();
  const int y = slider->GetScreenY() + 5;
  m_bed.MoveMouse(left + 5 + 30, y);
  Step();
  m_bed.ButtonDown(0, left + 35, y);
  Step();
  EXPECT_EQ(slider->GetValue(), 30);
  // At left + 76 the result is (100 x 71 + 50) / 100 = 71, while left - 40 and left + 300 are
  // clamped to 0 and 100. The moves are made 30 pixels below the pressed point, off the slider,
  // and the drag must still follow.
  const struct {
    int x;
    int value;
  } drags[] = {{left + 5 + 71, 71}, {left - 40, 0}, {left + 300, 100}, {left + 5 + 12, 12}};
  for (const auto& drag : drags) {
    m_bed.MoveMouse(drag.x, y + 30);
    Step();
    EXPECT_EQ(slider->GetValue(), drag.value) << drag.x - left;
  }
  m_bed.ButtonUp(0, left + 17, y);
  Step();
  m_bed.MoveMouse(left + 60, y);
  Step();
  EXPECT_EQ(slider->GetValue(), 12) << "the drag ended with the release";
}

TEST_F(JSliders, ANarrowSliderDragsToZero)
{
  // Only 8 wide, less than the thumb, so e is -3 and the formula cannot be used. Starting from 40
  // shows that the click really sets 0.
  CJSlider* slider = AddSlider(101, 0, 8);
  slider->SetValue(40, true);
  Click(slider->GetScreenX() + 4, slider->GetScreenY() + 4);
  EXPECT_EQ(slider->GetValue(), 0);
  EXPECT_EQ(slider->GetThumbX(), 0);
}

} // namespace
