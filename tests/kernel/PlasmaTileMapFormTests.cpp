// The terrain's text and binary forms: byte-for-byte round trips, the reading
// rules of the text keys, and damaged binary data that fails cleanly.

#include "kit/core/ObjectTestHelpers.h"
#include "kit/kernel/TerrainTestSupport.h"

#include "core/LittleEndian.h"
#include "kernel/map/PlasmaTileMap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace TerrainTest;

namespace
{

// Writes terrains to text and to binary, reads them back into fresh ones and compares the second
// output with the first. The fixture supplies a named texture table and a filled terrain, and the
// tests change single rows or bytes to pin how a reader treats them. Neither form is shown to set
// the grid size, so each reading terrain gets its pixel size before the data. Cached tile handles
// are filled by hand to show which reads drop them.
class TerrainForms : public testing::Test
{
protected:
  CMemoryTextureTable m_table;

  void SetUp() override
  {
    // The order matters: the tests copy and compare by table index, Sand 0, Grass 1, Rock 2.
    m_table.SetTextures(
        {{"Sand", RandomTexture(16, 1)}, {"Grass", RandomTexture(16, 2)}, {"Rock", RandomTexture(16, 3)}});
  }

  // 4 x 3 corners of random elevations and seeds, textures Rock, Sand.
  void Fill(CPlasmaTileMap& terrain)
  {
    // One corner per 64 pixels, rounded up: 256 / 64 = 4 across, 160 / 64 = 2.5, so 3 down.
    terrain.SetPixelSize(256, 160);
    terrain.GetTextures().Resize(2);
    // Terrain entry 0 takes table entry 2, so an entry's own index and its table index differ and
    // a mix-up would show.
    terrain.GetTextures().CopyEntry(0, m_table, 2);
    terrain.GetTextures().CopyEntry(1, m_table, 0);
    std::mt19937 random(8);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        terrain.GetElevationFrame().PutPixel8(x, y, static_cast<std::uint8_t>(random()));
        terrain.GetSeedFrame().PutPixel8(x, y, static_cast<std::uint8_t>(random()));
      }
    }
  }

  // Corner bytes row by row from the top, without padding, which is the layout of the grids in the
  // binary form.
  static std::string Grid(CFrame& frame)
  {
    std::string bytes;
    for (int y = 0; y < frame.GetHeight(); ++y) {
      for (int x = 0; x < frame.GetWidth(); ++x) {
        bytes += static_cast<char>(frame.GetPixelIndex(x, y));
      }
    }
    return bytes;
  }
};

TEST_F(TerrainForms, TextFormRoundTripsByteForByte)
{
  CPlasmaTileMap written;
  written.SetPixelSize(128, 128);
  written.GetTextures().Resize(2);
  written.GetTextures().CopyEntry(0, m_table, 0);
  written.GetTextures().CopyEntry(1, m_table, 1);
  written.SetElevation(0, 0, 0x0A);
  written.SetElevation(1, 0, 0xFF);
  written.SetElevation(0, 1, 0x80);
  written.GetSeedFrame().PutPixel8(1, 1, 0xC3);
  const std::string text = ObjectToText(&written);
  // Each corner is two upper-case hex digits, left to right: 0x0A and 0xFF make 0AFF, and the seed
  // 0xC3 at (1, 1) ends row 1 as 00C3.
  EXPECT_EQ(text,
            "CPlasmaTileMap\r\n{\r\n\tBlending=0.25\r\n\tNum Textures=2\r\n\tTexture 0=Sand\r\n\tTexture 1=Grass\r\n"
            "\tElevations Row 0=0AFF\r\n\tElevations Row 1=8000\r\n\tSeeds Row 0=0000\r\n\tSeeds Row 1=00C3\r\n}\r\n");

  CPlasmaTileMap read;
  read.SetPixelSize(128, 128);
  ObjectFromText(&read, text);
  EXPECT_EQ(ObjectToText(&read), text);

  CPlasmaTileMap larger, largerRead;
  Fill(larger);
  // Differs from the 0.25 of a reset terrain, so the reader must really take it from the text.
  larger.SetBlending(0.5f);
  largerRead.SetPixelSize(256, 160);
  const std::string largerText = ObjectToText(&larger);
  ObjectFromText(&largerRead, largerText);
  EXPECT_EQ(ObjectToText(&largerRead), largerText);
  EXPECT_EQ(Grid(largerRead.GetSeedFrame()), Grid(larger.GetSeedFrame()));
  EXPECT_EQ(largerRead.GetBlending(), 0.5f);
}

TEST_F(TerrainForms, TextReadingRules)
{
  CPlasmaTileMap read;
  read.SetPixelSize(256, 128); // 4 x 2 corners
  ObjectFromText(&read, "CPlasmaTileMap\r\n{\r\n"
                        "\tElevations Row 1=0102030405\r\n" // rows may come first; extra digits are left
                        "\tElevations Row 0=aBc\r\n"        // either case; a short row fills its first corners
                        "\tElevations Row -1=FFFFFFFF\r\n"  // ignored
                        "\tElevations Row 2=FFFFFFFF\r\n"   // beyond the grid: ignored
                        "\tNum Textures=3\r\n"
                        "\tTexture 0=Grass\r\n"
                        "\tTexture 1=Mud\r\n" // unknown: the table's first entry
                        "\tTexture 7=Rock\r\n"
                        "\tSeeds Row 0=zz11\r\n" // not a digit pair: nothing read
                        "}\r\n");
  // Row 0 yields AB from its one whole pair and the lone c is dropped. The length 8 is given
  // because the expected bytes contain zeros.
  EXPECT_EQ(Grid(read.GetElevationFrame()), std::string("\xAB\0\0\0\x01\x02\x03\x04", 8));
  EXPECT_EQ(Grid(read.GetSeedFrame()), std::string(8, '\0'));
  ASSERT_EQ(read.GetTextures().GetEntryCount(), 3);
  EXPECT_STREQ(read.GetTextures().GetEntryRecord(0).name, "Grass");
  EXPECT_STREQ(read.GetTextures().GetEntryRecord(1).name, "Sand");
  // No line names entry 2, and Texture 7 lies beyond the count of 3, so Rock lands nowhere.
  EXPECT_STREQ(read.GetTextures().GetEntryRecord(2).name, "");
  // The same pointer, not equal pixels: an entry refers to the table's own frame.
  EXPECT_EQ(read.GetTextures().GetFrame(0), m_table.GetFrame(1));
}

TEST_F(TerrainForms, ElevationRowZeroDropsTheCachedTiles)
{
  CPlasmaTileMap read;
  read.SetPixelSize(128, 128);
  // Any block makes the handle non-empty, so no tile has to be built to see whether it is dropped.
  read.GetTileHandle(0, 0, 0)->Allocate(100, *CPlasmaTileMap::GetTileHeap(), 1);
  ObjectFromText(&read, "CPlasmaTileMap\r\n{\r\n\tSeeds Row 0=0101\r\n}\r\n");
  EXPECT_FALSE(read.GetTileHandle(0, 0, 0)->IsEmpty()) << "seed rows keep the tiles";
  ObjectFromText(&read, "CPlasmaTileMap\r\n{\r\n\tElevations Row 0=0101\r\n}\r\n");
  EXPECT_TRUE(read.GetTileHandle(0, 0, 0)->IsEmpty());
}

TEST_F(TerrainForms, BinaryFormRoundTripsByteForByte)
{
  CPlasmaTileMap written;
  Fill(written);
  const std::string bytes = ObjectToBinary(&written);
  // The extra data ends the record: count, two counted names, two grids.
  const std::string tail = bytes.substr(bytes.size() - (4 + 8 + 8 + 12 + 12));
  // The tail is 44 bytes: the count in 4, each name as a 4-byte length plus 4 letters, then 12
  // corners in each grid.
  EXPECT_EQ(ReadLittle32(reinterpret_cast<const std::uint8_t*>(tail.data())), 2u);
  EXPECT_EQ(tail.substr(4, 8), std::string("\x04\0\0\0Rock", 8));
  // The elevations start 24 bytes before the end, and the seeds fill the last 12.
  EXPECT_EQ(tail.substr(tail.size() - 24, 12), Grid(written.GetElevationFrame()));

  CPlasmaTileMap read;
  read.SetPixelSize(256, 160);
  read.GetTileHandle(1, 1, 2)->Allocate(100, *CPlasmaTileMap::GetTileHeap(), 1);
  ASSERT_TRUE(ObjectFromBinary(&read, bytes));
  EXPECT_EQ(ObjectToBinary(&read), bytes);
  EXPECT_EQ(Grid(read.GetElevationFrame()), Grid(written.GetElevationFrame()));
  EXPECT_EQ(read.GetTextures().GetFrame(0), m_table.GetFrame(2));
  EXPECT_TRUE(read.GetTileHandle(1, 1, 2)->IsEmpty()) << "reading replaces the handles";
}

// Binary extra data after the properties, damaged in one way each.
struct SDamageCase {
  const char* what;
  // Takes the place of everything after the properties, from the texture count on.
  std::string extra;
};

class DamagedTerrainBinary : public TerrainForms, public testing::WithParamInterface<SDamageCase>
{
};

// Four little-endian bytes; -1 becomes FF FF FF FF. The explicit length keeps zero bytes in the
// string.
std::string Int32(std::int32_t value)
{
  std::uint8_t bytes[4];
  WriteLittle32(bytes, static_cast<std::uint32_t>(value));
  return std::string(reinterpret_cast<const char*>(bytes), 4);
}

TEST_P(DamagedTerrainBinary, FailsWithoutReadingPastTheData)
{
  CPlasmaTileMap written;
  Fill(written);
  const std::string whole = ObjectToBinary(&written);
  // The same 44 bytes as in the round trip above. It must follow Fill: other names or another grid
  // size would move the cut into the properties.
  const std::size_t extraSize = 4 + 8 + 8 + 12 + 12;
  const std::string bytes = whole.substr(0, whole.size() - extraSize) + GetParam().extra;

  CPlasmaTileMap read;
  read.SetPixelSize(256, 160);
  EXPECT_FALSE(ObjectFromBinary(&read, bytes)) << GetParam().what;
  // A damaged count must not size the list: 2000000000 is refused, not allocated.
  EXPECT_LE(read.GetTextures().GetEntryCount(), 2);
}

// The last two cases have no names, so the grids follow the count at once: 11 of 12 elevation
// bytes, then all 12 elevations with 5 of 12 seeds. Tests are named by index because the
// descriptions hold spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    TerrainForms, DamagedTerrainBinary,
    testing::Values(SDamageCase{"no count", ""}, SDamageCase{"half a count", "\x01\0"},
                    SDamageCase{"a count beyond the bytes", Int32(2000000000) + std::string(20, '\0')},
                    SDamageCase{"a negative count", Int32(-1) + std::string(24, '\0')},
                    SDamageCase{"a name longer than the rest", Int32(1) + Int32(1000) + "Rock"},
                    SDamageCase{"a negative name length", Int32(1) + Int32(-5) + std::string(24, '\0')},
                    SDamageCase{"short elevations", Int32(0) + std::string(11, '\x10')},
                    SDamageCase{"short seeds", Int32(0) + std::string(12, '\x10') + std::string(5, '\x20')}),
    [](const testing::TestParamInfo<SDamageCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
