// A polygon field in its text form ("%g, %g" pairs) and its binary form
// ("POLY2D" version 7): exact round trips, and damaged bytes refused with the
// polygon left empty.

#include "graphics/Polygon2D.h"

#include "core/ObjectBinary.h"
#include "core/ObjectProperties.h"
#include "core/PropertyBuilder.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace
{

// A persistent object with a polygon as its one declared property, so the tests can go through the
// class's property system by the name "Shape" as well as through the descriptor itself.
class CTestShape : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestShape)
public:
  CPolygon2D m_shape;
};
IMPLEMENT_PERSISTENT(CTestShape, 1.0f, CPersistentObject)
void CTestShape::DeclareProperties(CPropertyBuilder<CTestShape>& p)
{
  p.AddDescriptor(new CPolygonProperty("Shape", CFieldAccess::Of(&CTestShape::m_shape), sizeof(CPolygon2D), 1));
}

// Polygons as elements of a value array: built, moved and freed by their descriptor.
class CTestShapes : public CPersistentObject
{
  DECLARE_PERSISTENT(CTestShapes)
public:
  TArray<CPolygon2D> m_shapes;
};
IMPLEMENT_PERSISTENT(CTestShapes, 1.0f, CPersistentObject)
void CTestShapes::DeclareProperties(CPropertyBuilder<CTestShapes>& p)
{
  // The element descriptor has no field access of its own, because an element is reached by its
  // address in the array and not as a member of the object. The array test below passes that
  // address straight to ParseText.
  p.Array("Shapes", &CTestShapes::m_shapes, new CPolygonProperty("Shape", CFieldAccess(), sizeof(CPolygon2D), 1));
}

CProperty* ShapeDescriptor()
{
  return CTestShape::GetStaticClassInfo()->FindProperty("Shape");
}

std::string BytesOf(CTextObjectFile& file)
{
  // The cast holds only for files that were given a CMemoryStream, as the helpers here do. The
  // size is passed along because the binary form contains zero bytes, which would end a plain C
  // string early.
  auto* stream = static_cast<CMemoryStream*>(file.GetStream());
  return std::string(reinterpret_cast<const char*>(stream->GetData()), static_cast<std::size_t>(stream->GetSize()));
}

std::string WrittenText(CTestShape& object)
{
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), 3, true);
  ShapeDescriptor()->WriteText(PropertyTarget(&object), file);
  return BytesOf(file);
}

std::string WrittenBinary(const CPolygon2D& polygon)
{
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), 3, true);
  WritePolygonBinary(polygon, file);
  return BytesOf(file);
}

// Reads the bytes with a stream that ends where they end.
bool ReadBinaryFrom(const std::string& bytes, CPolygon2D& polygon)
{
  // One byte more than needed, so that empty input still gets a block. The stream is told the true
  // size, which makes reading stop exactly where the damaged or shortened bytes end.
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(bytes.size() + 1));
  std::memcpy(buffer, bytes.data(), bytes.size());
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(buffer, static_cast<std::uint32_t>(bytes.size())), kOpenRead, true);
  return polygon.ReadBinary(file);
}

std::string Int32Bytes(std::int32_t value)
{
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) {
    // Lowest byte first: 3 becomes 03 00 00 00. The cast to unsigned keeps the shift well defined
    // for negative values, and -1 becomes four FF bytes.
    bytes[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// An open polygon of 3 points and 2 edges. The values mix fractions, a negative and a large
// number, so a loss in either form would show.
CPolygon2D Triangle()
{
  CPolygon2D polygon;
  polygon.InsertPoint(10, 20, -1);
  polygon.InsertPoint(30.5f, -40, -1);
  polygon.InsertPoint(0.25f, 1e6f, -1);
  return polygon;
}

// Each coordinate is written as printf's "%g" writes it: six significant
// digits, an exponent past them, no trailing zeros.
TEST(PolygonProperty, PointsAreWrittenAsPrintfG)
{
  const float values[] = {0.0f,     -0.0f,     1.0f,      -1.5f,  0.1f,    123456.0f, 1234567.0f, 999999.5f,
                          0.0001f,  0.00001f,  -3.25e-7f, 1e38f,  3.4e38f, 4095.75f,  65536.0f,   -1e6f,
                          16777215, 0.333333f, 2.5e-3f,   1e-38f, 7e-45f,  -98765.4f, 100000.0f,  1e5f + 0.5f};
  CTestShape object;
  object.ResetProperties();
  std::string expected;
  for (std::size_t i = 0; i < std::size(values); ++i) {
    const float x = values[i];
    // There are 24 values, and 7 shares no factor with 24, so y also runs through each value once,
    // and in no pair is it the same entry as x. 24 pairs stay below the 25-point limit of
    // insertion.
    const float y = values[(i * 7 + 3) % std::size(values)];
    object.m_shape.InsertPoint(x, y, -1);
  }
  // The expected text is built from the points actually stored, so a point refused by the
  // insertion would not break the comparison. The count check afterwards keeps an almost empty
  // polygon from passing.
  for (std::uint32_t i = 0; i < object.m_shape.GetPointCount(); ++i) {
    char pair[64];
    std::snprintf(pair, sizeof pair, "%s%g, %g", i != 0 ? ", " : "", static_cast<double>(object.m_shape.GetPoint(i).x),
                  static_cast<double>(object.m_shape.GetPoint(i).y));
    expected += pair;
  }
  ASSERT_GT(object.m_shape.GetPointCount(), 10u);
  EXPECT_EQ(WrittenText(object), expected + "\r\n");
}

TEST(PolygonProperty, TextForm)
{
  struct SCase {
    const char* text;
    std::uint32_t points;
    const char* written;
  };
  // A coordinate without a partner is dropped: "10, 20, 30" keeps one point. The letter e matters
  // only when a single point was read; "1e2, 3, 4, 5" gives two points and is kept, its first
  // number written back as 100.
  const SCase cases[] = {
      {"10, 20, 30, 40", 2, "10, 20, 30, 40\r\n"},
      {"10,20,30.5,-40", 2, "10, 20, 30.5, -40\r\n"},
      {"1.5, 2.25", 1, "1.5, 2.25\r\n"},
      // One point and the letter e: taken for a damaged value.
      {"1e5, 3", 0, "\r\n"},
      {"1e2, 3, 4, 5", 2, "100, 3, 4, 5\r\n"},
      {"10, 20, 30", 1, "10, 20\r\n"},
      {"10, 20, 10, 20, 5, 5", 2, "10, 20, 5, 5\r\n"}, // a repeated point is not inserted
      {"", 0, "\r\n"},
      {"none", 0, "\r\n"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    CTestShape object;
    object.ResetProperties();
    object.SetPropertyFromText("Shape", c.text, nullptr);
    EXPECT_EQ(object.m_shape.GetPointCount(), c.points);
    const std::string written = WrittenText(object);
    EXPECT_EQ(written, c.written);
    // What was written reads back to the same text.
    CTestShape again;
    again.ResetProperties();
    // Takes off the closing "\r\n", since the property is given the bare value without its line
    // end.
    again.SetPropertyFromText("Shape", written.substr(0, written.size() - 2).c_str(), nullptr);
    EXPECT_EQ(WrittenText(again), written);
  }
}

// The reading as "%f, %f" pairs, each inserted in turn: the model the text
// form must match, on plain texts and on those where strtof and scanf part.
CPolygon2D ReadAsScanfPairs(const char* text)
{
  CPolygon2D polygon;
  const char* cursor = text;
  float x = 0.0f;
  float y = 0.0f;
  // Both numbers must be read, so an odd one at the end is left out. The comma in the format does
  // not skip blanks before it: "1 , 2" stops at once, whereas blanks before a number are fine.
  while (std::sscanf(cursor, "%f, %f", &x, &y) == 2) {
    polygon.InsertPoint(x, y, -1);
    // Moves on by counting two commas, not by what was read. In "1, 2 junk, 3, 4" the junk is
    // stepped over and the second pair is still found.
    const char* comma = std::strchr(cursor, ',');
    comma = comma != nullptr ? std::strchr(comma + 1, ',') : nullptr;
    if (comma == nullptr) {
      break;
    }
    cursor = comma + 1;
  }
  if (polygon.GetPointCount() == 1 && std::strchr(text, 'e') != nullptr) {
    polygon.Clear();
  }
  return polygon;
}

TEST(PolygonProperty, TextReadsAsScanfPairsInsertedInTurn)
{
  std::string many;
  for (int i = 0; i < 30; ++i) {
    // 30 pairs, more than insertion takes. The x values repeat after 7 and the y values after 4,
    // so a pair comes back only after 28 and the first 25 points are all different.
    many += (i != 0 ? ", " : "") + std::to_string(i % 7) + ".5, " + std::to_string(i % 4);
  }
  const char* texts[] = {
      "10, 20, 30, 40, 30, 60, 10, 20",
      "1,2,3,4",
      "  1,   2,\t3,\n4",
      "1 , 2, 3, 4",
      "1e, 2, 3, 4",
      "1, 2e, 3, 4",
      "1, 2e+, 3, 4",
      "1, 2e1, 3, 4",
      "0x10, 0x1p3, 5, 6",
      "1, 0x, 3, 4",
      "1, 2 junk, 3, 4",
      "1, 2junk, 3, 4",
      "inf, 2, -inf, nan",
      "1, in, 3, 4",
      "+1.5, -.5, .25, 7.",
      "1, 1, 1, 1, 2, 2, 2, 2",
      "1, 2, 3",
      "1e5, 3",
      "5",
      ",",
      "",
      many.c_str(),
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const CPolygon2D expected = ReadAsScanfPairs(text);
    CTestShape object;
    object.ResetProperties();
    object.SetPropertyFromText("Shape", text, nullptr);
    const CPolygon2D& read = object.m_shape;
    ASSERT_EQ(read.GetPointCount(), expected.GetPointCount());
    for (std::uint32_t i = 0; i < read.GetPointCount(); ++i) {
      const SFloatPair a = read.GetPoint(i);
      const SFloatPair b = expected.GetPoint(i);
      // Compared as bytes, because the texts include nan, which is unequal to itself under ==, and
      // because == would not tell -0 from 0. The edges below are compared the same way, as they
      // can inherit NaN from such points.
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "point " << i;
    }
    ASSERT_EQ(read.GetEdgeCount(), expected.GetEdgeCount());
    for (std::uint32_t i = 0; i < read.GetEdgeCount(); ++i) {
      EXPECT_EQ(std::memcmp(&read.GetEdge(i), &expected.GetEdge(i), sizeof(SEdge2D)), 0) << "edge " << i;
    }
    EXPECT_EQ(read.GetBounds(), expected.GetBounds());
    EXPECT_EQ(read.GetFlags(), expected.GetFlags());
  }
}

TEST(PolygonProperty, TextStopsInsertingAtTwentyFivePoints)
{
  std::string text;
  for (int i = 0; i < 30; ++i) {
    text += (i != 0 ? ", " : "") + std::to_string(i) + ", 0";
  }
  CTestShape object;
  object.ResetProperties();
  object.SetPropertyFromText("Shape", text.c_str(), nullptr);
  EXPECT_EQ(object.m_shape.GetPointCount(), 25u);
}

TEST(PolygonProperty, BinaryLayoutAndExactRoundTrip)
{
  const CPolygon2D triangle = Triangle();
  const std::string bytes = WrittenBinary(triangle);
  // The length is given because the text contains a zero byte. The layout is six letters, a zero
  // byte, the version byte, the count as four bytes and then x and y of each point as raw float
  // bits: 8 + 4 + 3 * 8 = 36 bytes.
  std::string expected("POLY2D\0\x07", 8);
  expected += Int32Bytes(3);
  for (const float value : {10.0f, 20.0f, 30.5f, -40.0f, 0.25f, 1e6f}) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    expected += Int32Bytes(bits);
  }
  EXPECT_EQ(bytes, expected);

  CPolygon2D read;
  ASSERT_TRUE(ReadBinaryFrom(bytes, read));
  EXPECT_EQ(WrittenBinary(read), bytes);
  EXPECT_EQ(read.GetBounds(), triangle.GetBounds());
  // No edges or box are in the bytes, so reading must rebuild them from the points. Three points
  // of an open polygon give two edges.
  ASSERT_EQ(read.GetEdgeCount(), 2u);
  EXPECT_EQ(read.GetEdge(1).length, triangle.GetEdge(1).length);
}

TEST(PolygonProperty, BinaryKeepsEveryPointItHolds)
{
  // The 25-point limit is insertion's; the binary form holds what was written.
  std::string bytes = std::string("POLY2D\0\x07", 8) + Int32Bytes(30);
  for (int i = 0; i < 30; ++i) {
    bytes += Int32Bytes(0) + Int32Bytes(0); // repeated points, too
  }
  CPolygon2D polygon;
  // Thirty equal points would shrink to one if reading went through InsertPoint, so the reader has
  // to store them directly for the bytes to come out unchanged.
  ASSERT_TRUE(ReadBinaryFrom(bytes, polygon));
  EXPECT_EQ(polygon.GetPointCount(), 30u);
  EXPECT_EQ(WrittenBinary(polygon), bytes);
}

TEST(PolygonProperty, DamagedBinaryIsRefusedAndLeavesThePolygonEmpty)
{
  const std::string good = WrittenBinary(Triangle());
  struct SCase {
    std::string name;
    std::string bytes;
  };
  // good.substr(8) is everything after the tag and version, and the count fills bytes 8 to 11. A
  // count of 4 asks for 32 bytes of points where 24 follow; the huge count would ask for about 17
  // GB and has to be refused by comparing it with the bytes left.
  std::vector<SCase> cases = {
      {"version 6", std::string("POLY2D\0\x06", 8) + good.substr(8)},
      {"another tag", std::string("POLY3D\0\x07", 8) + good.substr(8)},
      {"tag without its zero byte", std::string("POLY2DX\x07", 8) + good.substr(8)},
      // The first layout: a counted tag, no version byte.
      {"first layout", Int32Bytes(6) + "POLY2D" + good.substr(8)},
      {"negative count", good.substr(0, 8) + Int32Bytes(-1) + good.substr(12)},
      {"count one beyond the bytes", good.substr(0, 8) + Int32Bytes(4) + good.substr(12)},
      {"huge count", good.substr(0, 8) + Int32Bytes(0x7FFFFFFF) + good.substr(12)},
  };
  // Every shorter length, from nothing to one byte short, so the cut falls inside the tag, the
  // count and each coordinate in turn.
  for (std::size_t length = 0; length < good.size(); ++length) {
    cases.push_back({"cut at " + std::to_string(length), good.substr(0, length)});
  }
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with three points, so the checks below show that a failed read clears what was there
    // and does not just leave the polygon alone.
    CPolygon2D polygon = Triangle();
    EXPECT_FALSE(ReadBinaryFrom(c.bytes, polygon));
    EXPECT_EQ(polygon.GetPointCount(), 0u);
    EXPECT_EQ(polygon.GetEdgeCount(), 0u);
    EXPECT_EQ(polygon.GetBounds(), CRect());
    EXPECT_EQ(polygon.GetFlags(), 0);
  }
}

TEST(PolygonProperty, ObjectBinaryRoundTripAndCopy)
{
  CTestShape object;
  object.ResetProperties();
  // The last pair repeats the first, which closes the polygon on insertion. After the round trip
  // IsClosed() must hold again without a call to Close().
  object.SetPropertyFromText("Shape", "0, 0, 10, 0, 10, 10, 0, 0", nullptr);
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), 3, true);
  WriteObjectBinary(&object, file);
  const std::string bytes = BytesOf(file);

  auto* buffer = static_cast<std::uint8_t*>(std::malloc(bytes.size() + 1));
  std::memcpy(buffer, bytes.data(), bytes.size());
  CTextObjectFile in;
  in.AttachStream(new CMemoryStream(buffer, static_cast<std::uint32_t>(bytes.size())), kOpenRead, true);
  CTestShape read;
  read.ResetProperties();
  ASSERT_TRUE(ReadObjectBinary(&read, in));
  EXPECT_TRUE(read.m_shape.IsClosed());
  EXPECT_EQ(read.m_shape.GetFlags(), object.m_shape.GetFlags());
  EXPECT_EQ(WrittenText(read), "0, 0, 10, 0, 10, 10, 0, 0\r\n");

  CTestShape copy;
  copy.ResetProperties();
  // The first target receives and the second is read. The point test below needs a closed shape:
  // at height 2 the diagonal is at x = 2, so (8, 2) lies inside.
  ShapeDescriptor()->CopyValue(PropertyTarget(&copy), PropertyTarget(&read), *ShapeDescriptor());
  EXPECT_EQ(WrittenText(copy), "0, 0, 10, 0, 10, 10, 0, 0\r\n");
  EXPECT_TRUE(copy.m_shape.ContainsPoint(8, 2));
  ShapeDescriptor()->SetDefault(PropertyTarget(&copy));
  EXPECT_EQ(copy.m_shape.GetPointCount(), 0u);
}

TEST(PolygonProperty, ArrayElementsAreBuiltMovedAndFreed)
{
  CTestShapes object;
  object.ResetProperties();
  auto* array = static_cast<CArrayProperty*>(CTestShapes::GetStaticClassInfo()->FindProperty("Shapes"));
  ASSERT_NE(array, nullptr);
  CProperty* element = array->GetElementDescriptor();
  const char* texts[] = {"0, 0, 4, 0", "1, 1, 5, 1, 5, 5", "2, 2, 6, 2, 6, 6, 2, 6"};
  for (const char* text : texts) {
    // Returns the address of the new element. It is used only until the next append, since a
    // growing array may move its elements.
    void* added = array->AppendElement(PropertyTarget(&object));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(static_cast<CPolygon2D*>(added)->GetPointCount(), 0u); // a new element is an empty polygon
    element->ParseText(added, text, nullptr);
  }
  // Removing the middle element moves the third into its place. Its four points and its box must
  // arrive together, as the box is stored data and not part of the text that was parsed.
  array->RemoveElement(PropertyTarget(&object), 1);
  ASSERT_EQ(object.m_shapes.GetCount(), 2u);
  EXPECT_EQ(object.m_shapes[0].GetPointCount(), 2u);
  EXPECT_EQ(object.m_shapes[1].GetPointCount(), 4u);
  EXPECT_EQ(object.m_shapes[1].GetBounds(), CRect(2, 2, 6, 6));
}

} // namespace
