// High-score files: the bytes as the score file, loaded as the application
// loads it, and every entry read.

#include "FuzzHarness.h"

#include "core/LittleEndian.h"
#include "missions/HighScoreTable.h"

namespace
{

// The seed is a score file built field by field: the format number, a 3 for the three entries,
// then each entry's name length, name and five values, with numbers as 32-bit little-endian. The
// target loads its input as such a file and sums the name lengths.
void Append32(std::string& bytes, std::int32_t value)
{
  std::uint8_t field[4];
  WriteLittle32(field, static_cast<std::uint32_t>(value));
  bytes.append(reinterpret_cast<const char*>(field), 4);
}

std::vector<std::string> HighScoreSeeds()
{
  std::string file;
  Append32(file, CHighScoreTable::kFormatNumber);
  Append32(file, 3);
  for (const char* name : {"Ada", "A name of 19 chars.", ""}) {
    // "Ada" takes 4 + 3 + 5 * 4 = 27 bytes, the empty name 24.
    Append32(file, static_cast<std::int32_t>(std::string(name).size()));
    file += name;
    for (std::int32_t value : {12345, 4, 2, 3, 1}) {
      Append32(file, value);
    }
  }
  return {file};
}

} // namespace

TAVREL_FUZZ_TARGET(highscores, &HighScoreSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Scores.dat", bytes);
  CHighScoreTable table("Scores.dat", 3);
  table.Load();
  std::size_t length = 0;
  for (int i = 0; i < table.GetCount(); ++i) {
    length += table.GetEntry(i).name.size();
  }
  (void)length;
}
