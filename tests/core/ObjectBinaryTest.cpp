/*
 * Checks the binary records of persistent objects, and array properties filled from both binary
 * and text. A record holds a float tag, the float signature of the class and then the values, with
 * a string stored as a four-byte count and its characters. Most binary tests write a good record
 * with ObjectToBinary, change or cut its bytes and expect ObjectFromBinary to answer false. The
 * array tests find a CArrayProperty by name in the class info, work on the object through
 * PropertyTarget, and then look at the typed member.
 */
#include "ObjectTestClasses.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ObjectProperties.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Building from a range keeps zero bytes, where a C string would end at the first one.
std::string Bytes(std::initializer_list<uint8_t> bytes)
{
  return std::string(bytes.begin(), bytes.end());
}

TEST(ObjectBinaryTest, RecordLayout)
{
  CTestBase object;
  // Four different bytes make the order visible: the low byte 04 is written first. The name
  // follows as the count 2 and two letters, with no end mark.
  object.m_count = 0x01020304;
  object.m_name = "ab";
  // Tag 26.0, signature 95.0, then the values in descriptor order.
  EXPECT_EQ(ObjectToBinary(&object), Bytes({0x00, 0x00, 0xD0, 0x41, 0x00, 0x00, 0xBE, 0x42, 0x04, 0x03, 0x02, 0x01,
                                            0x02, 0x00, 0x00, 0x00, 'a', 'b'}));
}

TEST(ObjectBinaryTest, RoundTripIsByteIdenticalAndKeepsFloatsWhole)
{
  CTestAllKinds object;
  object.ResetProperties();
  // Six significant digits would round this to 0.1, so the equality below holds only if the float
  // is stored whole.
  object.m_angle = 0.1f + 1e-7f;
  // The child is of a derived class, so reading must create the object by its stored class name.
  object.m_child.Reset(new CTestDerived());
  object.m_note.Set("note");
  // The element must exist before m_numbers[0] is assigned, so the array is sized first.
  static_cast<CArrayProperty*>(CTestAllKinds::GetStaticClassInfo()->FindProperty("Numbers"))
      ->Resize(PropertyTarget(&object), 2);
  object.m_numbers[0] = -8;
  object.m_perGreek[1] = "second";
  const std::string first = ObjectToBinary(&object);
  CTestAllKinds copy;
  ASSERT_TRUE(ObjectFromBinary(&copy, first));
  EXPECT_EQ(copy.m_angle, object.m_angle);
  EXPECT_EQ(copy.m_numbers[0], -8);
  EXPECT_EQ(copy.m_perGreek[1], "second");
  ASSERT_NE(copy.m_child.GetObject(), nullptr);
  EXPECT_EQ(copy.m_child.GetObject()->GetClassInfo(), CTestDerived::GetStaticClassInfo());
  // Writing the copy again also covers the values that are not compared one by one above.
  EXPECT_EQ(ObjectToBinary(&copy), first);
}

TEST(ObjectBinaryTest, WrongTagOrSignatureIsRefusedBeforeAnyValue)
{
  CTestBase object;
  object.m_count = 5;
  std::string bytes = ObjectToBinary(&object);
  // The tag in these bytes is right but the signature is that of CTestBase. The count staying 1
  // instead of becoming 5 shows that reading stopped before the values.
  CTestDerived derived;
  derived.m_count = 1;
  EXPECT_FALSE(ObjectFromBinary(&derived, bytes));
  EXPECT_EQ(derived.m_count, 1);
  std::string wrongTag = bytes;
  // Byte 3 is the high byte of the little-endian tag, so 26.0 (00 00 D0 41) turns into 6.5 (00 00
  // D0 40).
  wrongTag[3] = 0x40;
  CTestBase target;
  target.m_count = 1;
  EXPECT_FALSE(ObjectFromBinary(&target, wrongTag));
  EXPECT_EQ(target.m_count, 1);
  // Ten bytes hold the tag, the signature and only half of the four-byte count.
  EXPECT_FALSE(ObjectFromBinary(&target, bytes.substr(0, 10)));
  EXPECT_FALSE(ObjectFromBinary(&target, ""));
}

TEST(ObjectBinaryTest, OlderTag24ConsumesItsIdAndFails)
{
  // Tag 24.0, an ID, signature 95.0, then a value that must stay unread.
  const std::string bytes = Bytes({0x00, 0x00, 0xC0, 0x41, 9, 0, 0, 0, 0x00, 0x00, 0xBE, 0x42, 1, 0, 0, 0});
  CTestBase object;
  CTextObjectFile file;
  file.AttachStream(MemoryStreamOf(bytes), 4, true);
  EXPECT_FALSE(ReadObjectBinary(&object, file));
  // Tag, ID and signature take four bytes each, so position 12 is where the unread value begins.
  EXPECT_EQ(file.Tell(), 12);
}

TEST(ObjectBinaryTest, DamagedCountsAndNamesFailCleanly)
{
  CTestNode node;
  node.ResetProperties();
  const std::string good = ObjectToBinary(&node);
  // The counted name string is damaged: a length far beyond the data.
  for (size_t at = 8; at + 4 <= good.size(); ++at) {
    std::string bad = good;
    std::memset(&bad[at], 0x7F, 4);
    CTestNode target;
    (void)ObjectFromBinary(&target, bad);
  }
  // Each shorter prefix must fail, from no bytes at all to one byte short of the whole record.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    CTestNode target;
    EXPECT_FALSE(ObjectFromBinary(&target, good.substr(0, cut))) << cut;
  }
}

TEST(ArrayPropertyTest, CapacityRules)
{
  CTestArrays object;
  auto* values = static_cast<CArrayProperty*>(CTestArrays::GetStaticClassInfo()->FindProperty("Values"));
  void* target = PropertyTarget(&object);
  // Growing past the capacity reserves twice the new count: 1 gives 2, 3 gives 6 and, further
  // down, 10 gives 20.
  values->Resize(target, 1);
  EXPECT_EQ(object.m_values.GetCapacity(), 2u);
  values->Resize(target, 3);
  EXPECT_EQ(object.m_values.GetCapacity(), 6u);
  // Falling from 100 elements to 5 trims the storage to exactly 5, whereas going from 10 to 1
  // below keeps all 20 places.
  values->Resize(target, 100);
  values->Resize(target, 5);
  EXPECT_EQ(object.m_values.GetCapacity(), 5u);
  values->Resize(target, 10);
  EXPECT_EQ(object.m_values.GetCapacity(), 20u);
  values->Resize(target, 1);
  EXPECT_EQ(object.m_values.GetCapacity(), 20u);
  // One element is left from the resize, so 10 to 13 go to places 1 to 4. Removing place 1 drops
  // the 10 and moves the rest down, which puts 11 at 1 and 12 at 2.
  for (uint32_t i = 0; i < 4; ++i)
    *static_cast<int32_t*>(values->AppendElement(target)) = static_cast<int32_t>(i + 10);
  values->RemoveElement(target, 1);
  ASSERT_EQ(object.m_values.GetCount(), 4u);
  EXPECT_EQ(object.m_values[1], 11);
  EXPECT_EQ(object.m_values[2], 12);

  // Numbers follows another rule than Values: it reserves just the count asked for. Its new
  // elements start as 9, not zero.
  CTestAllKinds plain;
  auto* numbers = static_cast<CArrayProperty*>(CTestAllKinds::GetStaticClassInfo()->FindProperty("Numbers"));
  numbers->Resize(PropertyTarget(&plain), 3);
  EXPECT_EQ(plain.m_numbers.GetCapacity(), 3u);
  EXPECT_EQ(plain.m_numbers[2], 9);
}

TEST(ArrayPropertyTest, TextCountsAndExtraElementLines)
{
  CTestAllKinds object;
  // The count line says 3 but four numbers follow, and the fourth is still kept. In Per Greek,
  // Delta is not an entry of the list; it is passed over and Gamma is still read.
  ObjectFromText(&object, "CTestAllKinds\r\n{\r\nNumbers=Array\r\n{\r\nItem Count=3\r\nNumber=1\r\nNumber=2\r\n"
                          "Number=3\r\nNumber=4\r\n}\r\nPer Greek=Array\r\n{\r\nDelta=x\r\nGamma=g\r\n}\r\n}\r\n");
  ASSERT_EQ(object.m_numbers.GetCount(), 4u);
  EXPECT_EQ(object.m_numbers[3], 4);
  EXPECT_EQ(object.m_perGreek[2], "g");
  // The object still holds four numbers from the first text; a text without a count line replaces
  // them instead of adding to them.
  ObjectFromText(&object, "CTestAllKinds\r\n{\r\nNumbers=Array\r\n{\r\nNumber=5\r\nNumber=6\r\n}\r\n}\r\n");
  ASSERT_EQ(object.m_numbers.GetCount(), 2u);
  EXPECT_EQ(object.m_numbers[1], 6);
}

TEST(ArrayPropertyTest, IndexedArrayRefusesAnUnknownNameInBinary)
{
  CTestAllKinds object;
  object.ResetProperties();
  std::string bytes = ObjectToBinary(&object);
  // The length 9 is given because the literal contains zeros: four count bytes and five letters.
  const size_t at = bytes.find(std::string("\x05\0\0\0Gamma", 9));
  ASSERT_NE(at, std::string::npos);
  // Delta is as long as Gamma, so the count before it stays right and the unknown name is the only
  // damage. In binary this fails the record, while the text form above reads on.
  bytes.replace(at + 4, 5, "Delta");
  CTestAllKinds copy;
  EXPECT_FALSE(ObjectFromBinary(&copy, bytes));
}

TEST(ObjectArrayPropertyTest, CountLinesAndItemsWithoutOne)
{
  CTestArrays object;
  ObjectFromText(&object, "CTestArrays\r\n{\r\nItems=Array\r\n{\r\nArray Count=0\r\n}\r\n}\r\n");
  EXPECT_EQ(object.m_items.GetCount(), 0u);
  ObjectFromText(&object, "CTestArrays\r\n{\r\nItems=Array\r\n{\r\nArray Item=CTestBase\r\n{\r\nCount=1\r\n}\r\n"
                          "Array Item=CTestBase\r\n{\r\nCount=2\r\n}\r\n}\r\n}\r\n");
  ASSERT_EQ(object.m_items.GetCount(), 2u);
  EXPECT_EQ(object.m_items[1].m_count, 2);
  // More items than the count line announced: the array grows, nothing overruns.
  ObjectFromText(&object, "CTestArrays\r\n{\r\nItems=Array\r\n{\r\nArray Count=1\r\nArray Item=CTestBase\r\n{\r\n"
                          "Count=1\r\n}\r\nArray Item=CTestBase\r\n{\r\nCount=2\r\n}\r\n}\r\n}\r\n");
  ASSERT_EQ(object.m_items.GetCount(), 2u);
  EXPECT_EQ(object.m_items[0].m_count, 1);
  EXPECT_EQ(object.m_items[1].m_count, 2);
  // A count far beyond the file is damage and is cut to what the file can hold.
  ObjectFromText(&object, "CTestArrays\r\n{\r\nItems=Array\r\n{\r\nArray Count=4000000000\r\n}\r\n}\r\n");
  // The whole text is only 62 bytes long, so 100 is a loose upper limit that four billion elements
  // would still break.
  EXPECT_LT(object.m_items.GetCount(), 100u);
}

TEST(ObjectArrayPropertyTest, EmbeddedElementsInAValueArray)
{
  CTestArrays object;
  object.ResetProperties();
  auto* embedded = static_cast<CArrayProperty*>(CTestArrays::GetStaticClassInfo()->FindProperty("Embedded"));
  embedded->Resize(PropertyTarget(&object), 3);
  object.m_embedded[2].m_count = 33;
  // The elements are objects held by value, so removing the first must carry the contents of the
  // third, count 33, down to place 1.
  embedded->RemoveElement(PropertyTarget(&object), 0);
  EXPECT_EQ(object.m_embedded[1].m_count, 33);
  const std::string text = ObjectToText(&object);
  CTestArrays copy;
  ObjectFromText(&copy, text);
  ASSERT_EQ(copy.m_embedded.GetCount(), 2u);
  EXPECT_EQ(copy.m_embedded[1].m_count, 33);
  EXPECT_EQ(ObjectToText(&copy), text);
}
} // namespace

namespace
{
// Replaces the first counted string equal to text with one of the given length
// (its count field set to match), so that the record stays whole but the name no
// longer fits the reader's buffer.
std::string WithLongCountedString(const std::string& bytes, const std::string& text, size_t length)
{
  // The length goes into a single byte with three zeros after it, so text must be shorter than 256
  // characters.
  const std::string counted = std::string{static_cast<char>(text.size()), 0, 0, 0} + text;
  const size_t at = bytes.find(counted);
  // An empty result means the text was not found. Callers must check for it, as an empty record is
  // refused too and would look like the expected failure.
  if (at == std::string::npos)
    return std::string();
  const uint32_t n = static_cast<uint32_t>(length);
  // Two bytes of the length are written, enough for lengths up to 65535; 4000 becomes A0 0F 00 00.
  std::string longer = {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF), 0, 0};
  longer += std::string(length, 'C');
  return bytes.substr(0, at) + longer + bytes.substr(at + counted.size());
}

// Names read into fixed buffers (class names 100 bytes, list entry names 256):
// a longer one, fully present in the data, fails the record instead of overrunning.
TEST(ObjectBinaryDamageTest, NamesLongerThanTheirBuffersFailTheRecord)
{
  CTestNode node;
  node.ResetProperties();
  // The child puts the counted class name "CTestNode" into the record, which is the string the
  // cases lengthen.
  auto* child = new CTestNode();
  child->ResetProperties();
  node.m_child.Reset(child);
  const std::string nodeBytes = ObjectToBinary(&node);
  CTestAllKinds kinds;
  kinds.ResetProperties();
  const std::string kindBytes = ObjectToBinary(&kinds);

  // allKinds picks the target class that matches the record, since with the wrong class the
  // signature alone would cause the failure.
  struct SCase {
    std::string bytes;
    bool allKinds;
  };
  const SCase cases[] = {
      {WithLongCountedString(nodeBytes, "CTestNode", 100), false}, // class name one past its buffer
      {WithLongCountedString(nodeBytes, "CTestNode", 4000), false},
      {WithLongCountedString(kindBytes, "Beta", 256), true}, // entry name one past its buffer
      {WithLongCountedString(kindBytes, "Beta", 5000), true},
  };
  for (const SCase& c : cases) {
    ASSERT_FALSE(c.bytes.empty());
    if (c.allKinds) {
      CTestAllKinds target;
      EXPECT_FALSE(ObjectFromBinary(&target, c.bytes));
    } else {
      CTestNode target;
      EXPECT_FALSE(ObjectFromBinary(&target, c.bytes));
      // A refused class name must also leave no child behind in the target.
      EXPECT_EQ(target.m_child.GetObject(), nullptr);
    }
  }
  // The longest names that fit still reach the lookup: an unknown class is fatal.
  EXPECT_EXIT(
      {
        CTestNode target;
        ObjectFromBinary(&target, WithLongCountedString(nodeBytes, "CTestNode", 99));
      },
      testing::ExitedWithCode(255), "unknown ClassType");
}
} // namespace
