// A frame's signature against the last one: equal values and equal recorded
// drawing give an unchanged frame; a changed value, a changed call, a
// volatile piece, no last signature or a forgotten one give a changed frame;
// what is drawn while recording never reaches the frame.

#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/FrameSignature.h"
#include "graphics/Rect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace
{

// Writes one frame's signature; pass 0 is the first frame, 1 the second.
using SignatureWriter = std::function<void(CFrameSignature& signature, CFrame& frame, int pass)>;

// Takes the interface, so the square goes to whatever target Record returns. Red is the one part
// that varies, which lets a case change a single drawing argument.
void FillSquare(CFrameInterface& target, int red)
{
  const CColor color(red, 10, 10, 255);
  target.FillRect(CRect(2, 2, 6, 6), &color);
}

struct SSignatureCase {
  const char* name;
  SignatureWriter write;
  // The result EndUnchanged must give for pass 1; pass 0 is expected to be changed in every case.
  bool secondUnchanged;
};

TEST(FrameSignature, TheSecondFrameIsUnchangedOnlyWhenItsValuesAndDrawingAreTheSame)
{
  // Each writer runs twice on one signature, and pass brings in the difference: OtherValue appends
  // 4, then 5, as the last number. RecordingsSwapped makes the same two drawings in the other
  // order, so order counts. Volatile writes the same thing twice and still counts as changed. In
  // VolatileBefore just the first frame is marked, and that alone makes the second one changed.
  const SSignatureCase cases[] = {
      {"SameValues", [](CFrameSignature& s, CFrame&, int) { s.AppendValue(CRect(1, 2, 3, 4)); }, true},
      {"OtherValue", [](CFrameSignature& s, CFrame&, int pass) { s.AppendValue(CRect(1, 2, 3, 4 + pass)); }, false},
      {"ValueMissing",
       [](CFrameSignature& s, CFrame&, int pass) {
         if (pass == 0) {
           s.AppendValue(7);
         }
       },
       false},
      {"SameDrawing", [](CFrameSignature& s, CFrame& f, int) { FillSquare(s.Record(f), 200); }, true},
      {"OtherColour", [](CFrameSignature& s, CFrame& f, int pass) { FillSquare(s.Record(f), 200 - pass); }, false},
      {"DrawingInTwoRecordings",
       [](CFrameSignature& s, CFrame& f, int) {
         FillSquare(s.Record(f), 100);
         s.AppendValue(3);
         FillSquare(s.Record(f), 50);
       },
       true},
      {"RecordingsSwapped",
       [](CFrameSignature& s, CFrame& f, int pass) {
         FillSquare(s.Record(f), pass == 0 ? 100 : 50);
         FillSquare(s.Record(f), pass == 0 ? 50 : 100);
       },
       false},
      {"Volatile",
       [](CFrameSignature& s, CFrame&, int) {
         s.AppendValue(1);
         s.MarkVolatile();
       },
       false},
      {"VolatileBefore",
       [](CFrameSignature& s, CFrame&, int pass) {
         if (pass == 0) {
           s.MarkVolatile();
         }
       },
       false},
  };
  for (const SSignatureCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFrame frame;
    frame.Create(8, 8, 16);
    // A new signature for each case, so no case is compared with the one before it.
    CFrameSignature signature;
    signature.Begin();
    c.write(signature, frame, 0);
    EXPECT_FALSE(signature.EndUnchanged()) << "no frame before the first";
    signature.Begin();
    c.write(signature, frame, 1);
    EXPECT_EQ(signature.EndUnchanged(), c.secondUnchanged);
  }
}

TEST(FrameSignature, AForgottenSignatureMakesTheNextFrameChangedOnce)
{
  CFrameSignature signature;
  std::vector<bool> unchanged;
  for (int frame = 0; frame < 4; ++frame) {
    if (frame == 2) {
      // Called between two frames, before Begin. Frame 2 then has nothing to match and counts as
      // changed, although its value is the same 42. Its own signature is kept, so frame 3 is
      // unchanged again.
      signature.Forget();
    }
    signature.Begin();
    signature.AppendValue(42);
    unchanged.push_back(signature.EndUnchanged());
  }
  EXPECT_EQ(unchanged, (std::vector<bool>{false, true, false, true}));
}

TEST(FrameSignature, DrawingRecordedIntoItLeavesTheFrameAsItWas)
{
  CFrame frame;
  frame.Create(8, 8, 16);
  const CColor grey(90, 90, 90, 255);
  frame.Fill(&grey);
  // (3, 3) lies inside the square FillSquare draws, so red reaching the frame would replace the
  // grey read here.
  const std::uint32_t before = frame.GetPixelIndex(3, 3);
  CFrameSignature signature;
  signature.Begin();
  FillSquare(signature.Record(frame), 255);
  // Closes the frame; the result doesn't matter here, since the test looks at the pixels.
  signature.EndUnchanged();
  EXPECT_EQ(frame.GetPixelIndex(3, 3), before);
}

} // namespace
