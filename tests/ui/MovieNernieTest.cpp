// The movie decoration over movies made by the ffmpeg command: the movie
// list, the decoration created by class name from its text form, looping in
// place at its position.

#include "kit/sound/MovieTestSupport.h"

#include "core/ClassRegistry.h"
#include "graphics/Frame.h"
#include "sound/MovieFrame.h"
#include "sound/MoviePlayer.h"
#include "ui/MovieList.h"
#include "ui/MovieNernie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace
{
class MovieNernie : public CMovieTest
{
protected:
  // Reset comes before the two assignments, because resetting afterwards would put the defaults
  // back over them. The position travels as text, so 40 and 30 become "40,30".
  std::unique_ptr<CMovieNernie> Make(const char* movie, int x, int y)
  {
    std::unique_ptr<CPersistentObject> object(CClassRegistry::Get().CreateObject("CMovieNernie"));
    auto* nernie = dynamic_cast<CMovieNernie*>(object.get());
    EXPECT_NE(nernie, nullptr);
    // Ownership leaves the base-class pointer here and goes to the returned one; without the
    // release both would delete the same object.
    object.release();
    nernie->ResetProperties();
    nernie->SetPropertyFromText("Position", (std::to_string(x) + "," + std::to_string(y)).c_str(), nullptr);
    nernie->SetPropertyFromText("Movie to Play", movie, nullptr);
    return std::unique_ptr<CMovieNernie>(nernie);
  }
};

TEST_F(MovieNernie, TheListHoldsNoMovieFirstThenTheFilesFound)
{
  MakeMovie("Movies/Loop.bik", false, 3);
  // The text file must not be counted: two entries are the fixed "!None.bik" and Loop.bik.
  WriteFile("Movies/notes.txt", "");
  GetMovieList().Build();
  ASSERT_EQ(GetMovieList().GetCount(), 2);
  EXPECT_STREQ(GetMovieList().GetName(0), "!None.bik");
  EXPECT_STREQ(GetMovieList().GetName(1), "Loop.bik");
  EXPECT_EQ(GetMovieList().GetPath(1), "Movies/Loop.bik");
  EXPECT_EQ(GetMovieList().GetPath(0), "");
}

TEST_F(MovieNernie, LoopsInPlaceAtItsPosition)
{
  MakeMovie("Movies/Loop.bik", false, 3);
  const std::string frames = DecodeWithCommand("Movies/Loop.bik", "rgb565le");
  // The list is built once the file exists, so that the name resolves to entry 1, behind
  // "!None.bik".
  GetMovieList().Build();
  std::unique_ptr<CMovieNernie> nernie = Make("Loop.bik", 40, 30);
  ASSERT_EQ(nernie->GetMovie(), 1);
  CFrame target;
  target.Create(640, 480, 16);
  nernie->Draw(&target);
  ASSERT_NE(nernie->GetMovieFrame(), nullptr);
  std::uint16_t expected = 0;
  std::uint16_t drawn = 0;
  // Each rgb565 pixel takes two bytes, so movie pixel (10, 10) starts at (10 * kWidth + 10) * 2.
  // With the decoration at (40, 30) it lands on target pixel (50, 40).
  std::memcpy(&expected, frames.data() + (10 * kWidth + 10) * 2, 2);
  std::memcpy(&drawn, target.GetPixelAddress(50, 40), 2);
  EXPECT_EQ(drawn, expected) << "the first frame at the decoration's position";
  // Three frames at 10 a second: within two seconds the movie wraps to its first frame.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int highest = 0;
  bool wrapped = false;
  while (!wrapped && std::chrono::steady_clock::now() < deadline) {
    // A frame lasts about 100 ms, so polling every 10 ms sees each one before a wrap.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    nernie->Draw(&target);
    const int frame = nernie->GetMovieFrame()->GetCurrentFrame();
    // Frame numbers only climb until the movie starts over, so a number below the highest seen
    // marks the wrap.
    wrapped = frame < highest;
    highest = std::max(highest, frame);
    EXPECT_FALSE(nernie->GetMovieFrame()->IsFinished());
  }
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(highest, 3);
}

TEST_F(MovieNernie, NoMovieDrawsNothingAndAMissingOneIsTriedAgain)
{
  CFrame target;
  target.Create(64, 48, 16);
  std::unique_ptr<CMovieNernie> none = Make("!None.bik", 0, 0);
  none->Draw(&target);
  EXPECT_EQ(none->GetMovieFrame(), nullptr);

  MakeMovie("Movies/Later.bik", false, 3);
  GetMovieList().Build();
  // The file is moved away after the list was built, so its name is still known while opening it
  // fails.
  std::filesystem::rename("Movies/Later.bik", "Later.bik");
  std::unique_ptr<CMovieNernie> later = Make("Later.bik", 0, 0);
  later->Draw(&target);
  EXPECT_EQ(later->GetMovieFrame(), nullptr);
  std::filesystem::rename("Later.bik", "Movies/Later.bik");
  later->Draw(&target);
  EXPECT_NE(later->GetMovieFrame(), nullptr);
  later->Release();
  EXPECT_EQ(later->GetMovieFrame(), nullptr);
  // Playing again after the release gives the property change below a movie to let go of.
  later->Draw(&target);
  later->SetPropertyFromText("Movie to Play", "!None.bik", nullptr);
  EXPECT_EQ(later->GetMovieFrame(), nullptr) << "a new movie releases the one playing";
}
} // namespace
