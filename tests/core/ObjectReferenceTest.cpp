#include "ObjectTestClasses.h"
#include "kit/core/LineEndStyles.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ObjectBinary.h"
#include "core/ObjectProperties.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
CObjectArrayProperty* ChildrenProperty()
{
  return static_cast<CObjectArrayProperty*>(CTestNode::GetStaticClassInfo()->FindProperty("Children"));
}

// A root with three children; the first refers to the third (written after it),
// the third to the first, the root to the second.
void BuildTree(CTestNode& root)
{
  root.ResetProperties();
  root.m_name = "root";
  ChildrenProperty()->Resize(PropertyTarget(&root), 3);
  for (uint32_t i = 0; i < 3; ++i)
    root.m_children[i].m_name = ("child" + std::to_string(i)).c_str();
  root.m_children[0].m_target.Set(&root.m_children[2]);
  root.m_children[2].m_target.Set(&root.m_children[0]);
  root.m_target.Set(&root.m_children[1]);
}

TEST(ObjectReferenceTest, TextRoundTripResolvesForwardReferences)
{
  CTestNode root;
  BuildTree(root);
  const std::string first = ObjectToText(&root, true);
  // The placeholder was overwritten with the offset of the list after the root.
  const size_t list = first.find("Referenced Objects\r\n");
  ASSERT_NE(list, std::string::npos);
  char expected[64];
  std::snprintf(expected, sizeof expected, "Referenced Object List Location=0x%08X", static_cast<unsigned>(list));
  EXPECT_NE(first.find(expected), std::string::npos);
  EXPECT_EQ(first.find("FEEDFACE"), std::string::npos);
  EXPECT_NE(first.find("Target=0x00000004 (CTestNode)"), std::string::npos) << first;

  CTestNode copy;
  ObjectFromText(&copy, first, true);
  ASSERT_EQ(copy.m_children.GetCount(), 3u);
  EXPECT_EQ(copy.m_children[0].m_target.GetObject(), &copy.m_children[2]);
  EXPECT_EQ(copy.m_children[2].m_target.GetObject(), &copy.m_children[0]);
  EXPECT_EQ(copy.m_target.GetObject(), &copy.m_children[1]);
  EXPECT_EQ(copy.m_children[1].m_target.GetObject(), nullptr);
  EXPECT_EQ(ObjectToText(&copy, true), first);
}

// The list's recorded offset counts CR LF line ends; with others it leads
// elsewhere, and then every object is registered, so references still hold.
TEST(ObjectReferenceTest, ReferencesResolveWhateverTheLineEnds)
{
  CTestNode root;
  BuildTree(root);
  const std::string written = ObjectToText(&root, true);
  for (const SLineEndStyle& style : AllLineEndStyles()) {
    SCOPED_TRACE(style.title);
    CTestNode copy;
    ObjectFromText(&copy, WithLineEnds(written, style), true);
    ASSERT_EQ(copy.m_children.GetCount(), 3u);
    EXPECT_EQ(copy.m_children[0].m_target.GetObject(), &copy.m_children[2]);
    EXPECT_EQ(copy.m_children[2].m_target.GetObject(), &copy.m_children[0]);
    EXPECT_EQ(copy.m_target.GetObject(), &copy.m_children[1]);
    EXPECT_EQ(copy.m_children[1].m_name, "child1");
  }
}

TEST(ObjectReferenceTest, ReferencesOffWriteNoIdsAndReadNull)
{
  CTestNode root;
  BuildTree(root);
  const std::string text = ObjectToText(&root, false);
  EXPECT_EQ(text.find("Object ID"), std::string::npos);
  EXPECT_NE(text.find("\tTarget=\r\n"), std::string::npos);
  CTestNode copy;
  ObjectFromText(&copy, ObjectToText(&root, true), false);
  EXPECT_EQ(copy.m_target.GetObject(), nullptr);
}

TEST(ObjectReferenceTest, IdsMissingFromTheListAreNotRegistered)
{
  std::string text = "CTestNode\r\n{\r\n\tReferenced Object List Location=0x%08X\r\n\tObject ID=0x00000001\r\n"
                     "\tTarget=0x00000002 (CTestNode)\r\n\tChild=CTestNode\r\n\t{\r\n\t\tObject ID=0x00000002\r\n"
                     "\t}\r\n}\r\nReferenced Objects\r\n{\r\n\t1\r\n\t0x00000001\r\n}\r\n";
  char location[16];
  std::snprintf(location, sizeof location, "%08X", static_cast<unsigned>(text.find("Referenced Objects") + 4));
  text.replace(text.find("%08X"), 4, location);
  CTestNode node;
  ObjectFromText(&node, text, true);
  ASSERT_NE(node.m_child.Get(), nullptr);
  EXPECT_EQ(node.m_target.GetObject(), nullptr);
  // With a placeholder that leads nowhere every ID is registered.
  std::string wrong = text;
  wrong.replace(wrong.find(location), 8, "00000003");
  ObjectFromText(&node, wrong, true);
  EXPECT_EQ(node.m_target.GetObject(), node.m_child.GetObject());
}

struct SIdPlacementCase {
  const char* what;
  const char* childKeys; // the child's lines, each ending in CR LF
  bool registered;
};

TEST(ObjectReferenceTest, ObjectIdCountsOnlyBeforeTheObjectsOtherKeys)
{
  const SIdPlacementCase cases[] = {
      {"first", "\t\tObject ID=0x00000002\r\n\t\tName=kid\r\n", true},
      {"after blank lines and a line without a key", "\r\n\t\tremark\r\n\t\tObject ID=0x00000002\r\n", true},
      {"after a property", "\t\tName=kid\r\n\t\tObject ID=0x00000002\r\n", false},
      {"after an unknown key", "\t\tColour=red\r\n\t\tObject ID=0x00000002\r\n", false},
  };
  for (const SIdPlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = std::string("CTestNode\r\n{\r\n\tObject ID=0x00000001\r\n"
                                         "\tTarget=0x00000002 (CTestNode)\r\n\tChild=CTestNode\r\n\t{\r\n") +
                             c.childKeys + "\t}\r\n}\r\n";
    CTestNode node;
    ObjectFromText(&node, text, true);
    ASSERT_NE(node.m_child.Get(), nullptr);
    EXPECT_EQ(node.m_target.GetObject(), c.registered ? node.m_child.GetObject() : nullptr);
  }
}

TEST(ObjectReferenceTest, ReferencesIntoAGrowingArrayFollowTheElements)
{
  // Array items without a count line: the array grows (and moves) while the
  // reference to its first element is still pending.
  std::string text = "CTestNode\r\n{\r\n\tObject ID=0x00000001\r\n\tChildren=Array\r\n\t{\r\n";
  for (int i = 0; i < 40; ++i) {
    char item[160];
    std::snprintf(item, sizeof item,
                  "\t\tArray Item=CTestNode\r\n\t\t{\r\n\t\t\tObject ID=0x%08X\r\n\t\t\tTarget=0x%08X\r\n\t\t}\r\n",
                  100 + i, i == 0 ? 139 : 100);
    text += item;
  }
  // Value-array elements referring to array objects, also before the array moves.
  text += "\t}\r\n\tTargets=Array\r\n\t{\r\n";
  for (int i = 0; i < 40; ++i) {
    char item[64];
    std::snprintf(item, sizeof item, "\t\tTarget=0x%08X\r\n", 100 + (i * 7) % 40);
    text += item;
  }
  text += "\t}\r\n}\r\n";
  CTestNode node;
  ObjectFromText(&node, text, true);
  ASSERT_EQ(node.m_children.GetCount(), 40u);
  EXPECT_EQ(node.m_children[0].m_target.GetObject(), &node.m_children[39]);
  EXPECT_EQ(node.m_children[39].m_target.GetObject(), &node.m_children[0]);
  EXPECT_EQ(node.m_children[5].m_target.GetObject(), &node.m_children[0]);
  ASSERT_EQ(node.m_targets.GetCount(), 40u);
  for (uint32_t i = 0; i < 40; ++i)
    EXPECT_EQ(node.m_targets[i].GetObject(), &node.m_children[(i * 7) % 40]) << i;
}

TEST(ObjectReferenceTest, PendingReferenceInADeletedObjectIsDropped)
{
  // The child is replaced by a block of another class while its reference to
  // a later object still waits: nothing may be written into the freed child,
  // and the other class, no kind of the field's base, is refused.
  const std::string text =
      "CTestNode\r\n{\r\n\tObject ID=0x00000001\r\n\tChild=CTestNode\r\n\t{\r\n"
      "\t\tTarget=0x00000009\r\n\t}\r\n\tChild=CTestDerived\r\n\t{\r\n\t}\r\n"
      "\tChildren=Array\r\n\t{\r\n\t\tArray Item=CTestNode\r\n\t\t{\r\n\t\t\tObject ID=0x00000009\r\n"
      "\t\t}\r\n\t}\r\n}\r\n";
  CTestNode node;
  ObjectFromText(&node, text, true);
  EXPECT_EQ(node.m_child.GetObject(), nullptr);
}

TEST(ObjectReferenceTest, BinaryRoundTripWithReferences)
{
  CTestNode root;
  BuildTree(root);
  const std::string first = ObjectToBinary(&root, true);
  CTestNode copy;
  ASSERT_TRUE(ObjectFromBinary(&copy, first, true));
  ASSERT_EQ(copy.m_children.GetCount(), 3u);
  EXPECT_EQ(copy.m_children[0].m_target.GetObject(), &copy.m_children[2]);
  EXPECT_EQ(copy.m_target.GetObject(), &copy.m_children[1]);
  EXPECT_EQ(ObjectToBinary(&copy, true), first);
}

// A stream that cannot go back: the list's offset cannot reach the header line.
class CForwardOnlyStream : public CMemoryStream
{
public:
  bool Seek(std::uint32_t) override { return false; }
};

// Written anywhere but in its header line the list's offset would damage the
// file, so a seek that fails makes the whole write fail, in both forms.
TEST(ObjectReferenceTest, AListOffsetThatCannotBeWrittenBackFailsTheWrite)
{
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    CTestNode root;
    BuildTree(root);
    CTextObjectFile file;
    file.AttachStream(new CForwardOnlyStream(), 3, false);
    binary ? WriteObjectBinary(&root, file) : WriteObjectText(&root, file);
    file.FinishReferences();
    EXPECT_FALSE(file.Close());
  }
}
} // namespace
