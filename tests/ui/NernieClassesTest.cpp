// The registered form of the decorations and the slow text: name, version,
// base, abstract or not, and every own property in order with its kind,
// default, range and unit. Menu definitions are written in these names, so
// each of them is part of the data format; a table of the classes walks them.

#include "kit/ui/NernieScene.h"

#include "kit/core/KitSaving.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "ui/ImageNernie.h"
#include "ui/Nernie.h"
#include "ui/SchematicRenderer.h"
#include "ui/StaticTextNernie.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Only a pair of zeros means no range: a minimum of 0 with a maximum of 100, as for "Idle Time",
// is a real one.
constexpr double kNoRange = 0.0;

struct SNernieProperty {
  const char* name; // with its group
  const char* kind;
  // Null skips the default check, as for the array, which has no single text to compare.
  const char* defaultText;
  double minimum; // kNoRange with maximum kNoRange: the kind's whole range
  double maximum;
  // Compared for float properties alone; the other kinds leave it at 0.
  double step;
  const char* unit;
  std::uint32_t flags;
};

// One expected class. A null base stands for a root class, and a null sample means that the class
// itself is created, or that no defaults are checked if it is abstract.
struct SNernieClass {
  const char* name;
  const char* base;
  bool isAbstract;
  // A class whose objects hold the inherited defaults when this one makes none.
  const char* sample;
  // Inherited properties are left out. Both order and count matter: the rows are matched by index,
  // and their number enters the expected version.
  std::vector<SNernieProperty> ownProperties;
};

// The table is built on the first call and shared by reference afterwards, so rows must not be
// changed by a test.
const std::vector<SNernieClass>& NernieClassTable()
{
  static const std::vector<SNernieClass> classes = {
      {"CNernie", nullptr, true, "CImageNernie", {{"Position", "point", "0,0", kNoRange, kNoRange, 0, nullptr, 1}}},
      // The default picture is the table's first entry.
      {"CImageNernie",
       "CNernie",
       false,
       nullptr,
       {{"Image", "enum", "Screens/Panel", kNoRange, kNoRange, 0, nullptr, 1}}},
      {"CStaticTextNernie",
       "CNernie",
       false,
       nullptr,
       {{"Text", "string", "", kNoRange, kNoRange, 0, nullptr, 1},
        // "Small Blue" is the table's second entry: the default is found by name.
        {"Font", "enum", "Small Blue", kNoRange, kNoRange, 0, nullptr, 1},
        {"Justification", "enum", "Left", kNoRange, kNoRange, 0, nullptr, 1},
        {"Wrap Width", "unsigned", "0", kNoRange, kNoRange, 0, nullptr, 1}}},
      {"CRandomNumberNernie",
       "CNernie",
       false,
       nullptr,
       {{"Font", "enum", "Small Blue", kNoRange, kNoRange, 0, nullptr, 1},
        {"Width of Numbers", "unsigned", "4", 1, 10, 0, nullptr, 1},
        {"Column Width", "unsigned", "1", 1, 10, 0, nullptr, 1},
        {"Column Height", "unsigned", "4", 1, 10, 0, nullptr, 1},
        {"Space Between Columns", "unsigned", "2", 0, 100, 0, nullptr, 1},
        {"Space Between Rows", "unsigned", "2", 0, 100, 0, nullptr, 1},
        {"Idle Time", "float", "0", 0, 100, 1, "Seconds", 1},
        {"Time Between Changes", "float", "2", 0.01, 100, 0.01, "Seconds", 1},
        {"Number of Changes", "unsigned", "1", 1, 100, 0, nullptr, 1}}},
      {"CRandomSequenceNernie",
       "CNernie",
       false,
       nullptr,
       {{"Sequence", "enum", "Blink", kNoRange, kNoRange, 0, nullptr, 1},
        {"Idle Time", "float", "0", 0, 100, 1, "Seconds", 1},
        {"Plus or Minus Time", "float", "0", 0, 100, 1, nullptr, 1},
        {"Time Between Changes", "float", "2", 0.01, 100, 0.01, "Seconds", 1},
        {"Number of Changes", "unsigned", "1", 1, 100, 0, nullptr, 1},
        {"Plus or Minus Changes", "unsigned", "0", 0, 100, 0, nullptr, 1}}},
      {"CSequenceNernie",
       "CNernie",
       false,
       nullptr,
       {{"Sequence", "enum", "Blink", kNoRange, kNoRange, 0, nullptr, 1},
        {"Time Between Loops", "float", "0", 0, 10000, 0.1, "Seconds", 1}}},
      {"CSchematicRenderer",
       nullptr,
       true,
       nullptr,
       {{"Nernies/Nernie", "array", nullptr, kNoRange, kNoRange, 0, nullptr, 1}}},
      {"CSlowText",
       nullptr,
       false,
       nullptr,
       {{"Text Speed", "float", "90", kNoRange, kNoRange, 1, "Chars/Sec", 1},
        {"Text Len", "unsigned", "0", kNoRange, kNoRange, 0, nullptr, 0},
        {"Text", "string", "", kNoRange, kNoRange, 0, nullptr, 0},
        {"Cur Pos", "float", "0", kNoRange, kNoRange, 1, nullptr, 0},
        {"Last Pos", "float", "0", kNoRange, kNoRange, 1, nullptr, 0}}},
  };
  return classes;
}

// The first cast that succeeds decides, so a class derived from another one tested here has to be
// asked about before its base. A descriptor of no listed kind gives "other", which matches no row
// and fails the comparison.
std::string KindOf(CProperty* descriptor)
{
  if (dynamic_cast<CPointProperty*>(descriptor) != nullptr) {
    return "point";
  }
  if (dynamic_cast<CEnumProperty*>(descriptor) != nullptr) {
    return "enum";
  }
  if (dynamic_cast<CStringProperty*>(descriptor) != nullptr) {
    return "string";
  }
  if (dynamic_cast<CUnsignedProperty*>(descriptor) != nullptr) {
    return "unsigned";
  }
  if (dynamic_cast<CFloatProperty*>(descriptor) != nullptr) {
    return "float";
  }
  if (dynamic_cast<CArrayProperty*>(descriptor) != nullptr) {
    return "array";
  }
  return "other";
}

// Group "Nernies" and name "Nernie" give "Nernies/Nernie"; without a group the bare name is
// returned. The table is written in this form.
std::string FullName(const CProperty* descriptor)
{
  const char* group = descriptor->GetGroup();
  return group != nullptr ? std::string(group) + "/" + descriptor->GetName() : descriptor->GetName();
}

// Checks limits for integer and float descriptors only; a descriptor of another kind passes
// through without a check, so its range columns in the table have no effect.
void ExpectRange(CProperty* descriptor, const SNernieProperty& expected)
{
  if (auto* number = dynamic_cast<CIntProperty*>(descriptor)) {
    const bool whole = expected.minimum == kNoRange && expected.maximum == kNoRange;
    // An integer without a declared range runs from 0, not from the lowest int. "Width of Numbers"
    // with 1 and 10 is compared with exactly those limits.
    EXPECT_EQ(number->GetMinimum(), whole ? 0 : static_cast<int>(expected.minimum));
    EXPECT_EQ(number->GetMaximum(), whole ? INT32_MAX : static_cast<int>(expected.maximum));
  }
  if (auto* number = dynamic_cast<CFloatProperty*>(descriptor)) {
    const bool whole = expected.minimum == kNoRange && expected.maximum == kNoRange;
    // The lower end is -FLT_MAX because FLT_MIN is the smallest positive normal float, not the
    // most negative one.
    EXPECT_FLOAT_EQ(number->GetMinimum(), whole ? -FLT_MAX : static_cast<float>(expected.minimum));
    EXPECT_FLOAT_EQ(number->GetMaximum(), whole ? FLT_MAX : static_cast<float>(expected.maximum));
    EXPECT_FLOAT_EQ(number->GetStep(), static_cast<float>(expected.step));
  }
}

using NernieClasses = CNernieScene;

TEST_F(NernieClasses, EachClassIsRegisteredWithItsPropertiesInOrder)
{
  for (const SNernieClass& row : NernieClassTable()) {
    SCOPED_TRACE(row.name);
    const CClassInfo* info = CClassRegistry::Get().FindClass(row.name);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetClassName(), row.name);
    // The declared version 1.0 reaches the files through the schema signature.
    const double signature =
        1.0 + 47.0 * static_cast<double>(row.ownProperties.size()) +
        51.0 * (info->GetBase() != nullptr ? static_cast<double>(info->GetBase()->GetVersion()) : 0.0);
    // CNernie has one property and no base: 1 + 47 = 48. CImageNernie adds one on top of it: 1 +
    // 47 + 51 * 48 = 2496. A property added to a base therefore changes the version of every class
    // derived from it, too.
    EXPECT_EQ(info->GetVersion(), static_cast<float>(signature));
    // Null on either side becomes an empty string, so a root class matches a row without a base.
    EXPECT_STREQ(info->GetBase() != nullptr ? info->GetBase()->GetClassName() : "",
                 row.base != nullptr ? row.base : "");
    EXPECT_EQ(info->IsAbstract(), row.isAbstract);
    // This has to stop the test on a mismatch, since the loop below indexes the class's properties
    // by the row's count.
    ASSERT_EQ(info->GetPropertyCount() - info->GetInheritedCount(), row.ownProperties.size());

    std::unique_ptr<CPersistentObject> sample;
    // CNernie is abstract but borrows a CImageNernie to show its defaults. CSchematicRenderer is
    // abstract without a sample, so sample stays null and its defaults are skipped.
    if (!row.isAbstract || row.sample != nullptr) {
      sample.reset(CClassRegistry::Get().CreateObject(row.sample != nullptr ? row.sample : row.name));
      ASSERT_NE(sample, nullptr);
      // The defaults are read back from the object, so they must be written into it first.
      sample->ResetProperties();
    }
    for (std::size_t i = 0; i < row.ownProperties.size(); ++i) {
      const SNernieProperty& expected = row.ownProperties[i];
      SCOPED_TRACE(expected.name);
      // Inherited properties come first in the index. CImageNernie inherits one, so its own first
      // property, "Image", sits at index 1.
      CProperty* descriptor = info->GetProperty(info->GetInheritedCount() + static_cast<std::uint32_t>(i));
      EXPECT_EQ(FullName(descriptor), expected.name);
      EXPECT_EQ(KindOf(descriptor), expected.kind);
      EXPECT_STREQ(descriptor->GetUnitName() != nullptr ? descriptor->GetUnitName() : "",
                   expected.unit != nullptr ? expected.unit : "");
      EXPECT_EQ(descriptor->GetFlags(), expected.flags);
      ExpectRange(descriptor, expected);
      if (sample != nullptr && expected.defaultText != nullptr) {
        // Cleared anew for each property, so text left by the one before can't pass for a default.
        char text[kValueTextSize] = {};
        // The lookup goes through the sample's own class rather than info, because the sample may
        // be of a derived class, and uses the full name with its group.
        sample->GetClassInfo()->FindProperty(expected.name)->ValueToText(PropertyTarget(sample.get()), text);
        EXPECT_STREQ(text, expected.defaultText);
      }
    }
  }
}

TEST_F(NernieClasses, TheAbstractOnesMakeNoObjectByName)
{
  for (const char* name : {"CNernie", "CSchematicRenderer"}) {
    // The class can be found by name, yet its create function is null; that is what keeps an
    // abstract class from being made.
    EXPECT_EQ(CClassRegistry::Get().FindClass(name)->GetLifetime().create, nullptr) << name;
  }
}

// Every creatable class with values other than its defaults, read from text:
// saved again in either form and read back, the bytes stay the same.
TEST_F(NernieClasses, TextAndBinaryFormsReadBackByteForByte)
{
  const char* const texts[] = {
      "CImageNernie\n{\n\tPosition=12,-7\n\tImage=Screens/Panel\n}\n",
      "CStaticTextNernie\n{\n\tPosition=3,4\n\tText=Hold the line\n\tFont=Other\n\tJustification=Right\n"
      "\tWrap Width=100\n}\n",
      "CRandomNumberNernie\n{\n\tPosition=5,6\n\tFont=Other\n\tWidth of Numbers=7\n\tColumn Width=3\n"
      "\tColumn Height=2\n\tSpace Between Columns=9\n\tSpace Between Rows=1\n\tIdle Time=1.5\n"
      "\tTime Between Changes=0.25\n\tNumber of Changes=12\n}\n",
      "CRandomSequenceNernie\n{\n\tPosition=-3,9\n\tSequence=Gappy\n\tIdle Time=3\n\tPlus or Minus Time=0.5\n"
      "\tTime Between Changes=0.75\n\tNumber of Changes=4\n\tPlus or Minus Changes=2\n}\n",
      "CSequenceNernie\n{\n\tPosition=100,200\n\tSequence=Empty\n\tTime Between Loops=2.5\n}\n",
      "CSlowText\n{\n\tText Speed=45\n\tText Len=5\n\tText=Hello\n\tCur Pos=2.5\n\tLast Pos=1\n}\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The first line of the text is the class name, so everything before the first line break
    // names the object to create.
    const std::string className(text, std::string(text).find('\n'));
    std::unique_ptr<CPersistentObject> object(CClassRegistry::Get().CreateObject(className.c_str()));
    ASSERT_NE(object, nullptr);
    ObjectFromText(object.get(), text);
    for (const bool binary : {false, true}) {
      const std::string saved = Kit::SavedForm(object.get(), binary);
      // A fresh object is used for each form, so no value can survive from the other form's load.
      std::unique_ptr<CPersistentObject> copy(CClassRegistry::Get().CreateObject(className.c_str()));
      EXPECT_TRUE(Kit::ReloadsTheSame(copy.get(), saved, binary)) << (binary ? "binary" : "text");
    }
    // Nothing of the text is lost on the way: it is written back as given,
    // tabs and all, apart from the line ends.
    std::string written = ObjectToText(object.get());
    // Every carriage return is erased and the search starts over until none is left, which turns
    // "\r\n" into the "\n" used in the texts above.
    for (std::size_t at = written.find('\r'); at != std::string::npos; at = written.find('\r')) {
      written.erase(at, 1);
    }
    EXPECT_EQ(written, text);
  }
}

TEST_F(NernieClasses, AnOldPositionNameStillLoadsAndIsWrittenUnderTheNewOne)
{
  CStaticTextNernie text;
  ObjectFromText(&text, "CStaticTextNernie\n{\n\tText Pos=40,22\n\tText=Old\n}\n");
  int x = 0;
  int y = 0;
  text.GetPosition(x, y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 22);
  // "Text Pos=40,22" does not contain the searched text, so a match proves that the new name was
  // written.
  EXPECT_NE(ObjectToText(&text).find("Position=40,22"), std::string::npos);
}

TEST_F(NernieClasses, ADecorationListHoldsEveryKindByClassName)
{
  CSchematicRenderer renderer;
  // Each element is introduced by its class name, which selects the type to create; the item count
  // has to agree with the elements that follow.
  ObjectFromText(&renderer, "CSchematicRenderer\n{\n\tNernie=Array\n\t{\n\t\tItem Count=2\n"
                            "\t\tNernie=CImageNernie\n\t\t{\n\t\t\tPosition=1,2\n\t\t}\n"
                            "\t\tNernie=CSequenceNernie\n\t\t{\n\t\t\tSequence=Gappy\n\t\t}\n\t}\n}\n");
  ASSERT_EQ(renderer.GetNernieCount(), 2);
  EXPECT_NE(dynamic_cast<CImageNernie*>(renderer.GetNernie(0)), nullptr);
  EXPECT_STREQ(renderer.GetNernie(1)->GetClassInfo()->GetClassName(), "CSequenceNernie");
  // An index just past the end gives null rather than a fault.
  EXPECT_EQ(renderer.GetNernie(2), nullptr);
  for (const bool binary : {false, true}) {
    CSchematicRenderer copy;
    EXPECT_TRUE(Kit::ReloadsTheSame(&copy, Kit::SavedForm(&renderer, binary), binary));
  }
}
} // namespace

namespace
{
using NernieClassesDeathTest = CNernieScene;

// A name a table lacks is a fault of the data: the load ends with the
// not-found report, naming the list's entries.
TEST_F(NernieClassesDeathTest, AnUnknownFontOrSequenceEndsInTheNotFoundReport)
{
  // In this style the child process runs the test binary again from the start, so the fixture is
  // set up afresh there instead of being carried over by a fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const texts[] = {
      "CStaticTextNernie\n{\n\tFont=Huge Purple\n}\n",
      "CSequenceNernie\n{\n\tSequence=Nowhere\n}\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The load runs in a child process, so its exit leaves this loop free to try the next text.
    // Both the exit code and the message on the error stream must match.
    EXPECT_EXIT(
        {
          const std::string className(text, std::string(text).find('\n'));
          std::unique_ptr<CPersistentObject> object(CClassRegistry::Get().CreateObject(className.c_str()));
          ObjectFromText(object.get(), text);
        },
        testing::ExitedWithCode(255), "Can not find");
  }
}
} // namespace
