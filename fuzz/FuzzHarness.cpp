/*
 * Runs one registered target at a time in a private temporary folder and puts the process back
 * afterwards. Targets and word lists register during static initialisation, and BeginFuzzing makes
 * the folder before a target is called. RunFuzzInput and MakeFuzzSeeds follow the same path:
 * remember the caller's folder, prepare the engine, call the target's function, reset the engine,
 * empty the folder and go back. The message box hook and the exit handler read g_running to learn
 * whose input they are dealing with.
 */
#include "FuzzHarness.h"

#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/PathResolver.h"
#include "platform/PlatformMessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVREL_FUZZ_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TAVREL_FUZZ_LEAK_CHECKS 1
#endif
#if defined(TAVREL_FUZZ_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

// Thrown from the message box of a start-up reader's fatal error, so that the
// input ends there instead of the program.
struct SStartUpFatalStop {
};

// A local static is built at the first call, so registrations from other source files work in
// whatever order their initialisers run.
std::vector<SFuzzTarget>& Targets()
{
  static std::vector<SFuzzTarget> targets;
  return targets;
}

std::vector<std::pair<std::string, FuzzSeeds>>& Words()
{
  static std::vector<std::pair<std::string, FuzzSeeds>> words;
  return words;
}

std::filesystem::path g_workFolder;
// Set only while a target's run function is being called. It stays null while seeds are made, so a
// fatal box there does not throw.
const SFuzzTarget* g_running = nullptr;
std::string g_lastBox;
std::string g_inputName;

bool QuietBox(const std::string& title, const std::string& text, EMessageBoxButtons buttons, bool okIsDefault)
{
  g_lastBox = "[" + title + "] " + text;
  // A box with only an OK button is how a fatal error is shown before the
  // program ends; questions take their default answer.
  if (buttons == EMessageBoxButtons::Ok && g_running != nullptr && g_running->fatal == EFuzzFatal::StartUp) {
    // RunFuzzInput has the catch for this. The text was stored first, so it can still be read
    // after the unwinding.
    throw SStartUpFatalStop{};
  }
  return buttons == EMessageBoxButtons::Ok || okIsDefault;
}

// Says which target's input (or seed) ended the program and with what
// message. An input that ends the program is a finding like a crash: the
// abort makes the fuzzer keep it and the replay fail.
void ReportEndedRun()
{
  // RunFuzzInput clears g_running when the target returns or is stopped, so a set pointer in this
  // exit handler means exit was called from inside the reader.
  if (g_running != nullptr) {
    std::fprintf(stderr, "fuzz target %s: the input%s%s ended the program; last message: %s\n", g_running->name,
                 g_inputName.empty() ? "" : " ", g_inputName.c_str(), g_lastBox.empty() ? "(none)" : g_lastBox.c_str());
    std::abort();
  } else if (!g_lastBox.empty()) {
    std::fprintf(stderr, "fuzz: the program ended; last message: %s\n", g_lastBox.c_str());
  }
}

void EmptyWorkFolder()
{
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(g_workFolder, error)) {
    // A link made by LinkDataFolder is removed as a link; remove_all does not follow it into the
    // project's data.
    std::filesystem::remove_all(entry.path(), error);
  }
}

void PrepareEngine()
{
  // Goes first, since the base folder below is given relative to the current one.
  std::filesystem::current_path(g_workFolder);
  SetBaseFolder(".");
  ForgetResolvedPaths();
  SetMessageBoxHook(&QuietBox);
}

} // namespace

bool RegisterFuzzTarget(const SFuzzTarget& target)
{
  Targets().push_back(target);
  return true;
}

const SFuzzTarget* FindFuzzTarget(const std::string& name)
{
  for (const SFuzzTarget& target : Targets()) {
    if (name == target.name) {
      return &target;
    }
  }
  return nullptr;
}

const std::vector<SFuzzTarget>& GetFuzzTargets()
{
  return Targets();
}

void BeginFuzzing()
{
  if (!g_workFolder.empty()) {
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("tavrel fuzz: cannot make the work folder");
    std::exit(1);
  }
  g_workFolder = pattern;
  std::atexit(&ReportEndedRun);
  // Exit handlers run in reverse order, so the folder is removed before ReportEndedRun can abort.
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(g_workFolder, error);
  });
}

bool RunFuzzInput(const SFuzzTarget& target, const std::uint8_t* data, std::size_t size)
{
  BeginFuzzing();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool startUp = target.fatal == EFuzzFatal::StartUp;
#if defined(TAVREL_FUZZ_LEAK_CHECKS)
  // An input stopped inside a load leaves what the load had made.
  if (startUp) {
    __lsan_disable();
  }
#endif
  // The caller's folder comes back afterwards: its names (libFuzzer's corpus
  // folders) are relative to it.
  const std::filesystem::path callerFolder = std::filesystem::current_path();
  PrepareEngine();
  bool finished = true;
  g_lastBox.clear();
  g_running = &target;
  try {
    target.run(bytes);
  } catch (const SStartUpFatalStop&) {
    finished = false;
  }
  // Reached after a normal return and after a start-up stop alike, so both get the same cleaning
  // up.
  g_running = nullptr;
  ResetEngineState();
  EmptyWorkFolder();
  std::filesystem::current_path(callerFolder);
#if defined(TAVREL_FUZZ_LEAK_CHECKS)
  if (startUp) {
    __lsan_enable();
  }
#endif
  return finished;
}

void NameFuzzInput(const std::string& name)
{
  g_inputName = name;
}

const std::string& GetLastFuzzMessage()
{
  return g_lastBox;
}

std::vector<std::string> MakeFuzzSeeds(const SFuzzTarget& target)
{
  if (target.seeds == nullptr) {
    return {};
  }
  BeginFuzzing();
  const std::filesystem::path callerFolder = std::filesystem::current_path();
  PrepareEngine();
  std::vector<std::string> seeds = target.seeds();
  ResetEngineState();
  EmptyWorkFolder();
  std::filesystem::current_path(callerFolder);
  return seeds;
}

void WriteFuzzSeeds(const SFuzzTarget& target, const std::string& folder)
{
  std::filesystem::create_directories(folder);
  // MakeFuzzSeeds returns to the caller's folder, so a relative folder name still means the same
  // place in the loop below.
  const std::vector<std::string> seeds = MakeFuzzSeeds(target);
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "seed-%04zu", i);
    std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << seeds[i];
  }
}

bool RegisterFuzzWords(const char* target, FuzzSeeds words)
{
  Words().emplace_back(target, words);
  return true;
}

void WriteFuzzWords(const SFuzzTarget& target, const std::string& file)
{
  std::ofstream out(file, std::ios::binary);
  for (const auto& [name, words] : Words()) {
    if (name != target.name) {
      continue;
    }
    for (const std::string& word : words()) {
      out << '"';
      for (const char c : word) {
        // Where char is signed, bytes from 0x80 up are negative and caught by c < 0x20; where it
        // is unsigned, c > 0x7E catches them. A carriage return becomes \x0D, and the cast below
        // keeps 0xE9 at \xE9 rather than a sign-extended FFFFFFE9.
        if (c == '"' || c == '\\' || c < 0x20 || c > 0x7E) {
          char escaped[8];
          std::snprintf(escaped, sizeof(escaped), "\\x%02X", static_cast<unsigned char>(c));
          out << escaped;
        } else {
          out << c;
        }
      }
      out << "\"\n";
    }
  }
}

void WriteWorkFile(const std::string& name, const std::string& bytes)
{
  const std::filesystem::path path = g_workFolder / name;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // The temporary stream closes at the end of the statement, so the bytes are flushed before a
  // reader opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

void LinkDataFolder(const std::string& name)
{
  // Errors are dropped, so a link that already exists is kept. Writing below the link would change
  // the project's own data.
  std::error_code error;
  std::filesystem::create_directory_symlink(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / name,
                                            g_workFolder / name, error);
}

namespace
{
std::string ReadWhole(const std::filesystem::path& path)
{
  std::ifstream input(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}
} // namespace

std::string ReadDataFile(const std::string& name)
{
  return ReadWhole(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / name);
}

std::string ReadWorkFile(const std::string& name)
{
  return ReadWhole(g_workFolder / name);
}

std::size_t TakeChoice(std::string& bytes, std::size_t choices)
{
  if (bytes.empty() || choices == 0) {
    return 0;
  }
  // The cast keeps a byte such as 0xFF at 255 where char is signed; with 4 choices it picks 255 %
  // 4 = 3.
  const std::size_t choice = static_cast<std::uint8_t>(bytes[0]) % choices;
  bytes.erase(0, 1);
  return choice;
}
