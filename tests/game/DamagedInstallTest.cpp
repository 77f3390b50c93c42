// The game started headless from installs that are damaged in one way each:
// a start that cannot go on exits with a non-zero code and says why; damage it
// can live with is repaired or refused with one log line naming the file; and
// caches left empty, cut short or unreadable are built again.

#include "kit/ProgramPath.h"
#include "kit/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// The longest a start may take before the test gives up on its line: a
// sanitizer build on a machine busy with other tests can take over 25 s to
// reach a line that comes within a second or two on its own.
constexpr auto kLongestStart = std::chrono::seconds(90);

std::string ReadText(const fs::path& path)
{
  std::ifstream input(path, std::ios::binary);
  std::stringstream content;
  content << input.rdbuf();
  return content.str();
}

void WriteText(const fs::path& path, const std::string& content)
{
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string RandomBytes(std::size_t size, unsigned seed)
{
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(random());
  }
  return bytes;
}

struct SGameRun {
  bool exited = false; // by itself, before the test stopped it
  int exitCode = -1;
  std::string log;
};

// An install of its own: the project's data and the program, in a fresh
// folder. The program is the one that goes on into play on the first map
// once its start-up is done (the shipped one waits on the main menu): a
// damaged map file or cache shows only when a map loads.
class CInstall
{
public:
  CInstall()
  {
    std::random_device device;
    m_root = fs::temp_directory_path() / ("tavrel-install-" + std::to_string(device()));
    m_folder = m_root / "game";
    fs::create_directories(m_folder);
    fs::copy(fs::path(TAVREL_SOURCE_DIR) / "data", m_folder / "Data", fs::copy_options::recursive);
    std::error_code error;
    fs::create_hard_link(TAVREL_PLAY_AT_ONCE_PROGRAM, Program(), error);
    if (error) {
      fs::copy_file(TAVREL_PLAY_AT_ONCE_PROGRAM, Program());
    }
  }

  ~CInstall()
  {
    chmod(m_folder.c_str(), 0755);
    std::error_code error;
    fs::remove_all(m_root, error);
  }

  CInstall(const CInstall&) = delete;
  CInstall& operator=(const CInstall&) = delete;

  const fs::path& Folder() const { return m_folder; }
  fs::path Data() const { return m_folder / "Data"; }
  fs::path Program() const { return m_folder / "tavrel"; }

  // Starts the game headless and stops it (SIGINT, a clean close) once done
  // says so; a game that ends by itself gives its own exit code.
  SGameRun Run(const std::function<bool(const std::string& log)>& done) const
  {
    const fs::path logPath = m_root / "log.txt";
    const pid_t child = fork();
    if (child == 0) {
      const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, STDERR_FILENO);
      dup2(log, STDOUT_FILENO);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      execl(Program().c_str(), Program().c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    SGameRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kLongestStart;
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(child, &status, WNOHANG) == child) {
        run.exited = true;
        break;
      }
      if (done(ReadText(logPath))) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!run.exited) {
      kill(child, SIGINT);
      waitpid(child, &status, 0);
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.log = ReadText(logPath);
    return run;
  }

  // Runs until the first map has been loaded: its way points are written
  // anew (a damaged file left from before must not count as done).
  SGameRun RunUntilPlaying() const
  {
    const fs::path wayPoints = Data() / "Levels" / "Test.way";
    std::error_code error;
    const fs::file_time_type before =
        fs::exists(wayPoints, error) ? fs::last_write_time(wayPoints, error) : fs::file_time_type::min();
    return Run([wayPoints, before](const std::string&) {
      std::error_code error;
      return fs::exists(wayPoints, error) && fs::file_size(wayPoints, error) > 0 &&
             fs::last_write_time(wayPoints, error) > before;
    });
  }

  // Every file under the data folder, with its size.
  std::set<std::string> ListFiles() const
  {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Data())) {
      if (entry.is_regular_file()) {
        files.insert(fs::relative(entry.path(), Data()).string());
      }
    }
    return files;
  }

private:
  fs::path m_root;
  fs::path m_folder;
};

// One damaged install: what is done to it, how the start must end and the
// line its log must hold.
struct SDamagedInstall {
  const char* name;
  std::function<void(const CInstall&)> damage;
  int exitCode;
  const char* line;
};

void PrintTo(const SDamagedInstall& install, std::ostream* out)
{
  *out << install.name;
}

void ReplaceWithRandomBytes(const fs::path& path, unsigned seed)
{
  WriteText(path, RandomBytes(fs::file_size(path), seed));
}

const SDamagedInstall kDamagedInstalls[] = {
    {"MissingDataFolder", [](const CInstall& install) { fs::remove_all(install.Data()); }, 1,
     "data folder \"Data\" beside the program is missing or empty"},
    {"EmptyDataFolder",
     [](const CInstall& install) {
       fs::remove_all(install.Data());
       fs::create_directory(install.Data());
     },
     1, "data folder \"Data\" beside the program is missing or empty"},
    {"ReadOnlyFolder",
     [](const CInstall& install) {
       chmod(install.Folder().c_str(), 0555);
       // The superuser writes anyway: a folder where the probe's file must go
       // makes the folder refuse it as a read-only one would.
       if (geteuid() == 0) {
         chmod(install.Folder().c_str(), 0755);
         fs::create_directory(install.Folder() / "TestDestinationReadibility.txt.tmp");
       }
     },
     1, "Executable path is not writable"},
    {"WindowFontDeleted",
     [](const CInstall& install) {
       fs::remove(install.Data() / "Fonts" / "-Small.tga");
       fs::remove_all(install.Data() / "Fonts" / "-Small");
     },
     0, "Rules.txt: \"Small\" is not in the \"Fonts\" list; its first entry is used"},
    {"PaletteCutShort",
     [](const CInstall& install) { fs::resize_file(install.Data() / "Palettes" / "GamePalette.bmp", 100); }, 0,
     "Palettes/GamePalette.bmp: palette cut short: 11 of 256 colours in the file, the rest taken as black"},
    {"PaletteHeaderCut",
     [](const CInstall& install) { fs::resize_file(install.Data() / "Palettes" / "GamePalette.bmp", 20); }, 0,
     "[BAD PALETTE] answered OK (no one to ask)"},
    {"ModelFrameOfRandomBytes",
     [](const CInstall& install) { ReplaceWithRandomBytes(install.Data() / "Models/Marker/-Walk/001.tga", 7); }, 0,
     "Models/Marker/-Walk/001.tga: image refused"},
    {"ImageClaimsHugeSize",
     [](const CInstall& install) {
       const fs::path path = install.Data() / "Textures" / "Sand.tga";
       std::string bytes = ReadText(path);
       bytes[12] = bytes[13] = bytes[14] = bytes[15] = '\xff';
       WriteText(path, bytes);
     },
     0, "Textures/Sand.tga: image refused: the data does not hold the 65535 x 65535 image its header claims"},
    {"ArchiveOfRandomBytesBesideTheGame",
     [](const CInstall& install) { WriteText(install.Folder() / "Data.ZIP", RandomBytes(5000, 11)); }, 0,
     "Data.ZIP: archive refused: not a readable ZIP archive"},
    {"MapOfRandomBytes",
     [](const CInstall& install) { ReplaceWithRandomBytes(install.Data() / "Levels" / "Test.qop", 13); }, 0,
     "[Map not loaded] The map \"Levels/Test.qop\" could not be loaded."},
    {"MapCutShort",
     [](const CInstall& install) {
       const fs::path map = install.Data() / "Levels" / "Test.qop";
       fs::resize_file(map, fs::file_size(map) / 2);
     },
     0, "Levels/Test.qop: The map ends inside a block: the file was cut short."},
    {"MusicOfRandomBytes",
     [](const CInstall& install) {
       unsigned seed = 14;
       for (const auto& track : fs::directory_iterator(install.Data() / "Music")) {
         ReplaceWithRandomBytes(track.path(), seed++);
       }
     },
     0, ".ogg: sound refused: not a sound the game can decode"},
    {"ModelPropertiesOfRandomBytes",
     [](const CInstall& install) { ReplaceWithRandomBytes(install.Data() / "Models/Marker/Properties.txt", 15); }, 0,
     "Models/Marker/Properties.txt: not the properties of a model"},
    {"SequencePropertiesOfRandomBytes",
     [](const CInstall& install) { ReplaceWithRandomBytes(install.Data() / "Models/Marker/-Walk/Properties.txt", 16); },
     0, "Models/Marker/-Walk/Properties.txt: not the properties of a sequence"},
    {"EverySoundEmpty",
     [](const CInstall& install) {
       for (const auto& sound : fs::directory_iterator(install.Data() / "Sounds")) {
         fs::resize_file(sound.path(), 0);
       }
     },
     0, "Sounds/Beep.wav: sound refused: the file is empty"},
    {"EverySoundOfRandomBytes",
     [](const CInstall& install) {
       unsigned seed = 40;
       for (const auto& sound : fs::directory_iterator(install.Data() / "Sounds")) {
         ReplaceWithRandomBytes(sound.path(), seed++);
       }
     },
     0, "Sounds/Beep.wav: sound refused: not a sound the game can decode"},
    {"IntroPictureOfRandomBytes",
     [](const CInstall& install) { ReplaceWithRandomBytes(install.Data() / "Interface" / "Intro.bmp", 17); }, 0,
     "Interface/Intro.bmp: picture not shown: not a BMP file"},
    {"FolderArchiveOfRandomBytes",
     [](const CInstall& install) { WriteText(install.Data() / "Extra.zip", RandomBytes(5000, 18)); }, 0,
     "Extra.zip: There is something wrong with this archive"},
    {"ModelsOnlyInADamagedArchive",
     [](const CInstall& install) {
       fs::remove_all(install.Data() / "Models");
       WriteText(install.Data() / "Models.zip", RandomBytes(20000, 19));
     },
     255,
     "no models: the \"Models\" folder of the data is missing or empty, and its archive \"Models.zip\" is damaged"},
    {"ExtraArchiveOfRandomBytesBesideTheGame",
     [](const CInstall& install) { WriteText(install.Folder() / "Extra.QZD", RandomBytes(5000, 12)); }, 0,
     "Extra.QZD: archive refused: not a readable ZIP archive"},
};

class DamagedInstall : public testing::TestWithParam<SDamagedInstall>
{
};

TEST_P(DamagedInstall, StartEndsAsItShouldAndTheLogSaysWhy)
{
  const SDamagedInstall& damaged = GetParam();
  CInstall install;
  damaged.damage(install);
  const std::string line = damaged.line;
  const SGameRun run = install.Run([&line](const std::string& log) { return log.find(line) != std::string::npos; });
  EXPECT_EQ(run.exitCode, damaged.exitCode) << run.log;
  EXPECT_NE(run.log.find(line), std::string::npos) << run.log;
  // A start that fails says so once, not in a flood.
  EXPECT_LT(std::count(run.log.begin(), run.log.end(), '\n'), 40) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Installs, DamagedInstall, testing::ValuesIn(kDamagedInstalls),
                         [](const testing::TestParamInfo<SDamagedInstall>& info) { return info.param.name; });

// Every file the first start writes is a cache or a derived description; a
// start that finds them emptied, cut short or of random bytes (each file one
// of those, in turn) builds them again and plays.
using CacheDamage = void (*)(const fs::path& path, unsigned seed);

const CacheDamage kCacheDamages[] = {
    [](const fs::path& path, unsigned) { fs::resize_file(path, 0); },
    [](const fs::path& path, unsigned) { fs::resize_file(path, fs::file_size(path) / 2); },
    [](const fs::path& path, unsigned seed) { ReplaceWithRandomBytes(path, seed); },
};

TEST(DamagedCaches, AreBuiltAgain)
{
  CInstall install;
  const std::set<std::string> shipped = install.ListFiles();
  const SGameRun first = install.RunUntilPlaying();
  ASSERT_EQ(first.exitCode, 0) << first.log;
  std::map<std::string, std::uintmax_t> sizes;
  for (const std::string& file : install.ListFiles()) {
    if (shipped.count(file) == 0) {
      sizes[file] = fs::file_size(install.Data() / file);
    }
  }
  ASSERT_GT(sizes.size(), 10u) << "the first start wrote no caches";
  unsigned seed = 0;
  for (const auto& [file, size] : sizes) {
    kCacheDamages[seed % 3](install.Data() / file, seed);
    ++seed;
  }
  const SGameRun second = install.RunUntilPlaying();
  EXPECT_EQ(second.exitCode, 0) << second.log;
  EXPECT_GT(fs::file_size(install.Data() / "Levels" / "Test.way"), 0u) << second.log;
  // The palette's caches are read at every start: all whole again.
  for (const auto& [file, size] : sizes) {
    if (file.rfind("Palettes", 0) == 0) {
      EXPECT_EQ(fs::file_size(install.Data() / file), size) << file;
    }
  }
}

} // namespace
