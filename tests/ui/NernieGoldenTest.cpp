// A list of decorations as a screen's layout holds it, one of each kind,
// reset, run for three quarters of a second with the seeded generator and
// drawn: the picture is kept as a golden image.

#include "kit/ui/NernieScene.h"

#include "kit/core/ObjectTestHelpers.h"
#include "kit/ui/UiGolden.h"

#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "ui/Nernie.h"
#include "ui/SchematicRenderer.h"

#include <gtest/gtest.h>

namespace
{
// The first line names the class that reads the text. Item Count has to equal the number of
// entries below it, five.
constexpr const char* kEveryKindOfDecoration = R"(CSchematicRenderer
{
	Nernie=Array
	{
		Item Count=5
		Nernie=CImageNernie
		{
			Position=10,10
			Image=Screens/Panel
		}
		Nernie=CStaticTextNernie
		{
			Position=300,10
			Text=decorations wrap to the right edge of their box
			Font=Small Blue
			Justification=Right
			Wrap Width=100
		}
		Nernie=CRandomNumberNernie
		{
			Position=10,60
			Font=Other
			Width of Numbers=3
			Column Width=3
			Column Height=4
			Space Between Columns=8
			Space Between Rows=1
			Idle Time=0.5
			Time Between Changes=1
			Number of Changes=2
		}
		Nernie=CRandomSequenceNernie
		{
			Position=150,80
			Sequence=Blink
			Idle Time=0.25
		}
		Nernie=CSequenceNernie
		{
			Position=200,80
			Sequence=Blink
			Time Between Loops=1
		}
	}
}
)";

using NernieGolden = CNernieScene;

TEST_F(NernieGolden, EveryKindDrawsAtItsPlace)
{
  CSchematicRenderer decorations;
  ObjectFromText(&decorations, kEveryKindOfDecoration);
  ASSERT_EQ(decorations.GetNernieCount(), 5);
  // Reset puts each decoration at the start of its timing before the first update.
  for (int i = 0; i < decorations.GetNernieCount(); ++i) {
    decorations.GetNernie(i)->Reset();
  }
  CFrame frame;
  frame.Create(320, 160, 16);
  const CColor slate(40, 48, 56, 255);
  // The fill covers the whole frame, so no pixel of the golden image depends on what a new frame
  // holds.
  frame.FillRect(CRect(0, 0, 320, 160), &slate);
  // Three steps of 0.25 make 0.75 seconds, past the random frame's idle time of 0.25 and the
  // digits' 0.5.
  for (int step = 0; step < 3; ++step) {
    for (int i = 0; i < decorations.GetNernieCount(); ++i) {
      decorations.GetNernie(i)->Update(0.25f);
    }
  }
  // List order decides which picture lies on top. The random frame is also picked from the shared
  // generator while drawing, so another order could change the image.
  for (int i = 0; i < decorations.GetNernieCount(); ++i) {
    decorations.GetNernie(i)->Draw(&frame);
  }
  for (int i = 0; i < decorations.GetNernieCount(); ++i) {
    decorations.GetNernie(i)->Release();
  }
  // The pixels are already in the frame, so releasing the decorations first does not affect the
  // comparison.
  CompareWithUiGolden(frame, "nernies");
}
} // namespace
