// The frame classes that content and saved data name: each is in the class
// registry under its name, with its base, its schema signature (version +
// 47 x own properties + 51 x the base's signature) and its properties, and a
// default object survives its text and binary round trips.

#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"
#include "graphics/DibFrame.h"
#include "graphics/InterfaceFrame.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/RecordingFrame.h"
#include "graphics/ScreenFrame.h"
#include "graphics/SpanBufferFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// One row of expected values for a class; base is null for the root of the hierarchy.
struct SFrameClass {
  const char* name;
  const char* base;
  bool isAbstract;
  // A whole number small enough for a float to hold exactly, so the test can compare it with plain
  // equality.
  float signature;
  const char* properties; // own property names, comma-separated
};

// CFrameInterface 1; CFrame 1 + 51 x 1 = 52; CInterfaceFrame 2 + 47 + 51 x 52
// = 2701; the other frames 1 + 51 x 52 = 2653; CProxyFrame 1 + 51 x 1 = 52.
const SFrameClass kFrameClasses[] = {
    {"CFrameInterface", nullptr, true, 1.0f, ""},
    {"CFrame", "CFrameInterface", false, 52.0f, ""},
    {"CInterfaceFrame", "CFrame", false, 2701.0f, "Compressed"},
    {"CDIBFrame", "CFrame", false, 2653.0f, ""},
    {"CSpanBufferFrame", "CFrame", false, 2653.0f, ""},
    {"CScreenFrame", "CFrame", false, 2653.0f, ""},
    {"CProxyFrame", "CFrameInterface", false, 52.0f, ""},
    {"COffsetClippedProxyFrame", "CProxyFrame", false, 2653.0f, ""},
};

// Runs the test body once for each row of the table.
class FrameClassTest : public testing::TestWithParam<SFrameClass>
{
};

TEST_P(FrameClassTest, RegisteredWithItsBaseSignatureAndProperties)
{
  const SFrameClass& expected = GetParam();
  const CClassInfo* info = CClassRegistry::Get().FindClass(expected.name);
  // Stops here on a missing class, since the lines below use the pointer.
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info->GetClassName(), expected.name);
  EXPECT_EQ(info->IsAbstract(), expected.isAbstract);
  if (expected.base == nullptr) {
    EXPECT_EQ(info->GetBase(), nullptr);
  } else {
    ASSERT_NE(info->GetBase(), nullptr);
    EXPECT_STREQ(info->GetBase()->GetClassName(), expected.base);
  }
  EXPECT_EQ(info->GetVersion(), expected.signature);
  std::string own;
  // Inherited properties come first in the index order, so starting at their count leaves the
  // class's own. For CInterfaceFrame this gives "Compressed".
  for (uint32_t i = info->GetInheritedCount(); i < info->GetPropertyCount(); ++i) {
    own += (own.empty() ? "" : ",") + std::string(info->GetProperty(i)->GetName());
  }
  EXPECT_EQ(own, expected.properties);
  // An abstract class has no object to create, so the round trip is left out.
  if (expected.isAbstract) {
    return;
  }
  // Creates one object through the registry by name and its copy through the class info, so both
  // ways are covered.
  TOwned<CPersistentObject> object(CClassRegistry::Get().CreateObject(expected.name));
  ASSERT_NE(object.get(), nullptr);
  EXPECT_EQ(object->GetClassInfo(), info);
  const std::string text = ObjectToText(object.get());
  TOwned<CPersistentObject> copy(info->Create());
  ObjectFromText(copy.get(), text);
  // Compares the texts and not the objects: whatever the text form holds must survive reading and
  // writing again.
  EXPECT_EQ(ObjectToText(copy.get()), text);
}

// The class name becomes part of the test's name. That works because these names have only
// letters, which the test library accepts.
INSTANTIATE_TEST_SUITE_P(AllFrames, FrameClassTest, testing::ValuesIn(kFrameClasses),
                         [](const testing::TestParamInfo<SFrameClass>& info) { return std::string(info.param.name); });

TEST(FrameClasses, UnregisteredProxiesAnswerTheProxyFramesClassInfo)
{
  COffsetProxyFrame offset;
  CClippingProxyFrame clipping;
  CRecordingFrame recording;
  const CClassInfo* proxy = CProxyFrame::GetStaticClassInfo();
  // These proxies answer with their base's class info and are not found by name, so class info
  // alone cannot tell them from a plain CProxyFrame.
  EXPECT_EQ(offset.GetClassInfo(), proxy);
  EXPECT_EQ(clipping.GetClassInfo(), proxy);
  EXPECT_EQ(recording.GetClassInfo(), proxy);
  EXPECT_EQ(CClassRegistry::Get().FindClass("COffsetProxyFrame"), nullptr);
  EXPECT_EQ(CClassRegistry::Get().FindClass("CRecordingFrame"), nullptr);
}

TEST(FrameClasses, CompressedIsReadFromTextAndDefaultsToOne)
{
  CInterfaceFrame frame;
  // Moves the value away from its default first; otherwise the 1 after the reset would prove
  // nothing.
  frame.SetCompressed(0);
  frame.ResetProperties();
  EXPECT_EQ(frame.GetCompressed(), 1);
  // The line breaks and tab are those the writer produces, so the same string serves as input here
  // and as expected output below.
  ObjectFromText(&frame, "CInterfaceFrame\r\n{\r\n\tCompressed=0\r\n}\r\n");
  EXPECT_EQ(frame.GetCompressed(), 0);
  EXPECT_EQ(ObjectToText(&frame), "CInterfaceFrame\r\n{\r\n\tCompressed=0\r\n}\r\n");
  // A binary record keeps it too.
  const std::string binary = ObjectToBinary(&frame);
  CInterfaceFrame copy;
  // The copy starts from the default 1, so a 0 afterwards must come from the binary record.
  ASSERT_TRUE(ObjectFromBinary(&copy, binary));
  EXPECT_EQ(copy.GetCompressed(), 0);
}

TEST(FrameClasses, FramesMadeByNameDrawAndDeleteThroughTheirSurface)
{
  for (const char* name : {"CInterfaceFrame", "CDIBFrame", "CSpanBufferFrame"}) {
    SCOPED_TRACE(name);
    // The registry returns a persistent object; FrameOf leads from it to the CFrame part, through
    // which the frame is used and deleted.
    CFrame* frame = CPersistentFrame::FrameOf(CClassRegistry::Get().CreateObject(name));
    ASSERT_NE(frame, nullptr);
    frame->Create(4, 3, 16);
    EXPECT_EQ(frame->GetWidth(), 4);
    // A DIB frame never frees pixels (they are its bitmap's); these are ours.
    frame->FreePixels();
    delete frame;
  }
  CPersistentObject* proxy = CClassRegistry::Get().CreateObject("COffsetClippedProxyFrame");
  auto* clipped = dynamic_cast<COffsetClippedProxyFrame*>(proxy);
  ASSERT_NE(clipped, nullptr);
  // The target lives on the stack and is only lent: the proxy reports its size but must not delete
  // it.
  CFrame target;
  target.Create(8, 8, 16);
  clipped->SetFrame(&target);
  EXPECT_EQ(clipped->GetWidth(), 8);
  CFrameInterface* surface = clipped;
  // Deletes through the drawing interface and not the pointer the registry returned, so it depends
  // on a virtual destructor there.
  delete surface;
}

TEST(FrameClasses, AScreenMadeByNameLeavesTheApplicationsScreenInPlace)
{
  CScreenFrame screen;
  // Constructing a screen frame makes it the application's screen, which the rest of the test
  // relies on.
  ASSERT_EQ(GetScreenFrame(), &screen);
  // Creates and at once deletes a second screen. Neither its constructor may replace the current
  // screen, nor its destructor clear it.
  delete CClassRegistry::Get().CreateObject("CScreenFrame");
  EXPECT_EQ(GetScreenFrame(), &screen);
}

} // namespace
