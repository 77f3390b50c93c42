// Damaged map files and saved layer records, made from the project's test map:
// cut short, with bad counts, objects of the wrong class, bad numbers and
// sizes. Each load must end with a clear answer (an error where the record
// cannot be trusted) and never crash; the sanitized build checks the memory
// of every case.

#include "core/ObjectPointerList.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerCustomSaveData.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/UpdateMonitorInfo.h"
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to)
{
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class DamagedMaps : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    std::filesystem::create_directory_symlink(data / "Models", "Models");
    const char* models[] = {"!Unknown Model", "Marker"};
    GetModelTable().SetEntries(models, 2);
    m_map = ReadFile((data / "Levels/Test.qop").string());
    m_backBuffer.Create(640, 480, 16);
  }

  void TearDown() override
  {
    GetModelTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // Loads the text as the layer game loads a map, then runs a step and
  // writes the record, so that what was read is used. The answer of the load.
  bool LoadText(const std::string& text, std::string* error = nullptr)
  {
    CLayer layer(&m_backBuffer);
    layer.SetPartialFileName("Damaged");
    CTextObjectFile file;
    file.AttachStream(MemoryStreamOf(text), kOpenRead, false);
    const bool loaded = layer.LoadFromText(file);
    file.FinishReferences();
    Exercise(layer);
    if (error != nullptr && layer.GetRecord().GetReadError() != nullptr) {
      *error = layer.GetRecord().GetReadError();
    }
    return loaded;
  }

  bool LoadBinary(const std::string& bytes)
  {
    CLayer layer(&m_backBuffer);
    layer.SetPartialFileName("Damaged");
    CTextObjectFile file;
    file.AttachStream(MemoryStreamOf(bytes), kOpenRead, false);
    const bool loaded = layer.LoadFromBinary(file);
    file.FinishReferences();
    Exercise(layer);
    return loaded;
  }

  static void Exercise(CLayer& layer)
  {
    layer.AfterLoad();
    layer.GetRecord().UpdateParts({CRect(0, 0, 1280, 960)}, 1.0f / 30.0f);
    ObjectToText(&layer.GetRecord(), true);
  }

  std::string SavedRecord()
  {
    CLayer layer;
    ObjectFromText(&layer.GetRecord(), m_map, true);
    layer.AfterLoad();
    return ObjectToBinary(&layer.GetRecord(), true);
  }

  std::string m_map;
  CFrame m_backBuffer;
};

TEST_F(DamagedMaps, TheUndamagedMapLoads)
{
  std::string error;
  EXPECT_TRUE(LoadText(m_map, &error)) << error;
  EXPECT_TRUE(LoadBinary(SavedRecord()));
}

TEST_F(DamagedMaps, DamagedTextFailsWithAClearErrorOrLoadsWhatIsSound)
{
  struct SCase {
    const char* name;
    std::string text;
    bool loads; // false: the load answers false with a reason
  };
  const std::string& map = m_map;
  const SCase cases[] = {
      {"empty file", "", false},
      {"cut inside the header", map.substr(0, 40), false},
      {"cut inside a part", map.substr(0, map.find("Level Part=") + 300), false},
      {"cut inside the terrain", map.substr(0, map.find("Seeds Row 3")), false},
      {"cut before the record's last brace", map.substr(0, map.rfind("}\r\nReferenced Objects")), false},
      {"cut inside the reference list", map.substr(0, map.size() - 8), true},
      {"width not a number", ReplaceFirst(map, "Width=1280", "Width=wide"), false},
      {"width negative", ReplaceFirst(map, "Width=1280", "Width=-1280"), false},
      {"height above 32767", ReplaceFirst(map, "Height=960", "Height=99999999999"), false},
      {"texture count huge", ReplaceFirst(map, "Num Textures=3", "Num Textures=2000000000"), false},
      {"texture count negative", ReplaceFirst(map, "Num Textures=3", "Num Textures=-7"), false},
      {"texture index past the count", ReplaceFirst(map, "Texture 2=Rock", "Texture 99=Rock"), true},
      {"elevation row far past the grid", ReplaceFirst(map, "Elevations Row 3=", "Elevations Row 99999999999="), true},
      {"elevation row not hexadecimal", ReplaceFirst(map, "Elevations Row 0=", "Elevations Row 0=ZZ"), true},
      {"team count huge", ReplaceFirst(map, "Item Count=4", "Item Count=2147483647"), true},
      {"team count negative", ReplaceFirst(map, "Item Count=4", "Item Count=-4"), true},
      {"monitor half sizes at the limit",
       ReplaceFirst(ReplaceFirst(map, "Half Width=160", "Half Width=4294967295"), "Half Height=120",
                    "Half Height=2147483647"),
       true},
      {"monitor refers to a team entry", ReplaceFirst(map, "Update Part=0x", "Update Part=0x00000003 (CTeamInfo) 0x"),
       true},
      {"monitor refers to no object", ReplaceFirst(map, "Update Part=0x", "Update Part=0x7FFFFFF0 0x"), true},
      {"reference list location past the end",
       ReplaceFirst(map, "Referenced Object List Location=0x", "Referenced Object List Location=0x7FFFFFFF 0x"), true},
      {"a team entry as a map part", ReplaceFirst(map, "Level Part=CEntityBase", "Level Part=CTeamInfo"), true},
      {"a team entry as custom map properties",
       ReplaceFirst(map, "Custom Map Properties=\r\n", "Custom Map Properties=CTeamInfo\r\n\t{\r\n\t}\r\n"), true},
      {"a part as a team entry", ReplaceFirst(map, "Team Info=CTeamInfo", "Team Info=CEntityBase"), true},
      {"a record inside the grid",
       ReplaceFirst(map, "Level Part=CEntityBase", "Level Part=CLayerSaveData\r\n{\r\n}\r\nLevel Part=CEntityBase"),
       true},
      {"terrain block of the grid's class",
       ReplaceFirst(map, "Plasma Ground=CPlasmaTileMap", "Plasma Ground=CSortList2D"), true},
      {"position not a number", ReplaceFirst(map, "Position X=96", "Position X=nan"), true},
      {"position beyond every map", ReplaceFirst(map, "Position Y=480", "Position Y=1e30"), true},
      {"unknown model", ReplaceFirst(map, "Model=Marker", "Model=No Such Model"), true},
      {"nested blocks without end", ReplaceFirst(map, "Map Description=", "Old Key=CSortList2D\r\n{\r\n{\r\n{\r\n"),
       false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(LoadText(c.text, &error), c.loads);
    EXPECT_EQ(error.empty(), c.loads) << error;
  }
}

// A map cut at any point loads what came before and reports the cut, unless
// only the reference list after the record is missing.
TEST_F(DamagedMaps, AMapCutAnywhereReportsTheCut)
{
  const std::size_t recordEnd = m_map.rfind("}\r\nReferenced Objects");
  for (std::size_t size = 0; size < recordEnd; size += 211) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(LoadText(m_map.substr(0, size)));
  }
}

TEST_F(DamagedMaps, ASavedRecordCutAnywhereFails)
{
  const std::string saved = SavedRecord();
  // The reference list after the record may be cut, as in the text form.
  const std::size_t recordEnd = saved.rfind(std::string("\x78\x56\x34\x12", 4));
  ASSERT_NE(recordEnd, std::string::npos);
  for (std::size_t size = 0; size < recordEnd; size += 37) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(LoadBinary(saved.substr(0, size)));
  }
}

// Where the binary object of the class begins in the saved record: its tag,
// its object ID, then its class's signature.
std::size_t ObjectOffset(const std::string& saved, CPersistentObject&& empty)
{
  const std::string header = ObjectToBinary(&empty);
  const std::string tag = header.substr(0, 4);
  const std::string signature = header.substr(4, 4);
  for (std::size_t at = 8; at + 4 <= saved.size(); ++at) {
    if (saved.compare(at, 4, signature) == 0 && saved.compare(at - 8, 4, tag) == 0) {
      return at - 8;
    }
  }
  ADD_FAILURE() << "no such object in the saved record";
  return saved.size();
}

// The saved terrain with four bytes overwritten by counts and sizes no record
// holds. A window starts every seventh byte: every field is hit at least in
// part, the windows meet every byte alignment, and the three bad values take
// turns, so that each meets each alignment. (Every window with every value
// would take minutes under the sanitizers and prove little more.) A window
// that lands across two fields can leave a count that is small and plausible;
// reading on from it then meets bytes that are no class or list name, and the
// object model ends the program with the name's message. So the loads run in
// child processes, and any of three ends will do: loaded, refused, or that
// message. A crash, a memory error or a leak is a fault. (Damaged names
// themselves are the cut test's: the sweep leaves them out.)
bool TouchesName(const std::string& bytes, std::size_t at)
{
  const auto letter = [&bytes](std::size_t i) {
    return i < bytes.size() && std::isalpha(static_cast<unsigned char>(bytes[i]));
  };
  for (std::size_t i = at; i < at + 4; ++i) {
    if (letter(i) && (letter(i + 1) || (i > 0 && letter(i - 1)))) {
      return true;
    }
  }
  return false;
}

// What a child process reports for each load, one byte each.
constexpr char kLoaded = 'L';
constexpr char kRefused = 'R';
constexpr int kLeakStatus = 4;
constexpr int kFatalMessageStatus = 255;

struct SDamage {
  std::uint32_t value;
  std::size_t at;
};

// Loads the damaged records from the first one in a child process, writing one
// byte per load to the pipe, and leak-checks what the loads left behind.
[[noreturn]] void LoadInChild(const std::function<bool(const SDamage&)>& load, const std::vector<SDamage>& cases,
                              std::size_t first, int pipeOut, bool quiet)
{
  // A fatal message ends the child at once: the leak check and the static
  // destructors at exit would cost more than the load.
  std::atexit([] { _exit(kFatalMessageStatus); });
  if (quiet) {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDERR_FILENO);
  }
  for (std::size_t i = first; i < cases.size(); ++i) {
    const char answer = load(cases[i]) ? kLoaded : kRefused;
    if (write(pipeOut, &answer, 1) != 1) {
      _exit(1);
    }
  }
#if defined(__SANITIZE_ADDRESS__)
  if (__lsan_do_recoverable_leak_check() != 0) {
    _exit(kLeakStatus);
  }
#endif
  _exit(0);
}

TEST_F(DamagedMaps, ASavedRecordWithBadCountsNeverBreaks)
{
  const std::string saved = SavedRecord();
  std::vector<SDamage> cases;
  const std::uint32_t bad[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x00010000u};
  std::size_t window = 0;
  for (std::size_t at = ObjectOffset(saved, CPlasmaTileMap()); at + 4 <= saved.size(); at += 7, ++window) {
    if (!TouchesName(saved, at)) {
      cases.push_back({bad[window % std::size(bad)], at});
    }
  }
  const auto load = [this, &saved](const SDamage& damage) {
    std::string damaged = saved;
    for (int i = 0; i < 4; ++i) {
      damaged[damage.at + i] = static_cast<char>((damage.value >> (8 * i)) & 0xFF);
    }
    return LoadBinary(damaged);
  };
  // A child runs the loads until one ends the program; the next child goes on
  // after it. Forking is costly under the sanitizers, so not one per load.
  int refused = 0;
  int nameMessages = 0;
  for (std::size_t next = 0; next < cases.size();) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      LoadInChild(load, cases, next, pipeEnds[1], true);
    }
    close(pipeEnds[1]);
    char answer = 0;
    while (read(pipeEnds[0], &answer, 1) == 1) {
      refused += answer == kRefused ? 1 : 0;
      ++next;
    }
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (next == cases.size() && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      break;
    }
    if (next < cases.size() && WIFEXITED(status) && WEXITSTATUS(status) == kFatalMessageStatus) {
      ++nameMessages;
      ++next;
      continue;
    }
    ADD_FAILURE() << "the loads broke (status " << status << ") at case " << next;
    if (next < cases.size()) {
      // Once more, alone and with its report on standard error.
      std::fflush(nullptr);
      const pid_t again = fork();
      if (again == 0) {
        LoadInChild(load, {cases[next]}, 0, open("/dev/null", O_WRONLY), false);
      }
      waitpid(again, &status, 0);
    }
    ++next;
  }
  EXPECT_GT(refused, 0);
  // Most damage is refused before any name is read.
  EXPECT_LT(nameMessages, static_cast<int>(cases.size()) / 10);
}

// Names the object model cannot resolve end the program with a message
// naming them, as every list and class lookup of the object model does.
TEST(DamagedMapDeathTest, AnAbstractClassOrAnUnknownEnvironmentIsFatal)
{
  EXPECT_EXIT(
      {
        CLayer layer;
        ObjectFromText(&layer.GetRecord(),
                       "CLayerSaveData\r\n{\r\n\tCustom Map Properties=CLayerCustomSaveData\r\n\t{\r\n\t}\r\n}\r\n");
      },
      testing::ExitedWithCode(255), "CLayerCustomSaveData");
  EXPECT_EXIT(
      {
        CLayer layer;
        ObjectFromText(&layer.GetRecord(), "CLayerSaveData\r\n{\r\n\tEnvironment Type=Nowhere\r\n}\r\n");
      },
      testing::ExitedWithCode(255), "Nowhere");
}
} // namespace
