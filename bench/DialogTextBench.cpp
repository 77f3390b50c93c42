// Dialog texts: reading a 10,000-line ".VQX" script beside a plain read of
// the same bytes and beside the same entries cut into plain strings, and
// expanding the macros of a 10 kB scanner text beside a
// plain copy of it.

#include <benchmark/benchmark.h>

#include "core/FileHandle.h"
#include "rules/DialogScript.h"
#include "scripting/dialog/TextMacros.h"
#include "world/LightningLayerPart.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int kScriptLines = 10000;
constexpr std::size_t kScannerTextBytes = 10 * 1024;

// Entries of a name line, a text line and an empty line, CR LF ended, in a
// folder of its own that goes when the program ends.
struct SScriptFile {
  SScriptFile()
  {
    folder = std::filesystem::temp_directory_path() / ("tavrel-bench-dialog-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    path = (folder / "Bench.VQX").string();
    std::string text = "// Generated for the benchmark\r\n";
    for (int line = 1, entry = 1; line < kScriptLines; line += 3, ++entry) {
      text += ":Line " + std::to_string(entry) + "\r\n";
      text += "The guard on deck " + std::to_string(entry % 7) + " says the reactor is running hot again.\r\n";
      text += "\r\n";
    }
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), out);
      std::fclose(out);
    }
  }
  ~SScriptFile()
  {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  std::filesystem::path folder;
  std::string path;
};

const std::string& ScriptPath()
{
  static const SScriptFile file;
  return file.path;
}

void BM_LoadDialogScript(benchmark::State& state)
{
  const std::string& path = ScriptPath();
  CDialogScript script;
  if (!script.Load(path.c_str()) || script.GetCount() < kScriptLines / 3) {
    state.SkipWithError("the script did not load");
    return;
  }
  for (auto _ : state) {
    script.Load(path.c_str());
    benchmark::DoNotOptimize(script.GetCount());
  }
}
BENCHMARK(BM_LoadDialogScript)->Unit(benchmark::kMicrosecond);

// The same open and read as the script's own, without cutting lines.
void BM_PlainReadOfTheScript(benchmark::State& state)
{
  const std::string& path = ScriptPath();
  std::string bytes;
  for (auto _ : state) {
    CFileHandle file;
    if (!file.Open(path.c_str(), kOpenRead | kOpenInMemory)) {
      state.SkipWithError("the file did not open");
      return;
    }
    bytes.resize(static_cast<std::size_t>(file.GetSize()));
    bytes.resize(file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    file.Close();
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_PlainReadOfTheScript)->Unit(benchmark::kMicrosecond);

// The same read into plain structures: a name and a text string per entry,
// the lines found by a plain loop over the bytes, with the script's rules
// (comment lines skipped, text lines joined by LF, trailing blanks cut).
struct SPlainEntry {
  std::string name;
  std::string text;
};

bool IsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void CutPlainEntries(const char* bytes, std::size_t count, std::vector<SPlainEntry>& entries)
{
  entries.clear();
  const auto trimLast = [&entries] {
    std::string& text = entries.back().text;
    while (!text.empty() && IsBlank(text.back())) {
      text.pop_back();
    }
  };
  std::size_t start = 0;
  while (start < count) {
    std::size_t end = start;
    while (end < count && bytes[end] != '\r' && bytes[end] != '\n') {
      ++end;
    }
    const char* line = bytes + start;
    const std::size_t length = end - start;
    if (length >= 2 && line[0] == '/' && line[1] == '/') {
      // a comment line
    } else if (length >= 1 && line[0] == ':') {
      if (!entries.empty()) {
        trimLast();
      }
      entries.push_back({std::string(line + 1, length - 1), std::string()});
    } else if (!entries.empty()) {
      entries.back().text.append(line, length);
      entries.back().text += '\n';
    }
    start = end + 1;
    if (end < count && bytes[end] == '\r' && start < count && bytes[start] == '\n') {
      ++start;
    }
  }
  if (!entries.empty()) {
    trimLast();
  }
}

bool ReadPlainEntries(const std::string& path, std::vector<SPlainEntry>& entries)
{
  CFileHandle file;
  if (!file.Open(path.c_str(), kOpenRead | kOpenInMemory)) {
    return false;
  }
  const auto size = static_cast<std::uint32_t>(file.GetSize());
  const char* bytes = reinterpret_cast<const char*>(file.ReadPointer(size));
  CutPlainEntries(bytes, bytes != nullptr ? size : 0, entries);
  file.Close();
  return bytes != nullptr;
}

// Whether the plain entries are the script's lines after its "!None".
bool PlainEntriesMatchTheScript(const std::string& path)
{
  CDialogScript script;
  std::vector<SPlainEntry> entries;
  if (!script.Load(path.c_str()) || !ReadPlainEntries(path, entries) ||
      static_cast<std::size_t>(script.GetCount()) != entries.size() + 1) {
    return false;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CDialogLine* line = script.GetItem(static_cast<int>(i + 1));
    if (entries[i].name != line->GetLineName() || entries[i].text != line->GetText()) {
      return false;
    }
  }
  return true;
}

void BM_PlainReadIntoPlainEntries(benchmark::State& state)
{
  const std::string& path = ScriptPath();
  if (!PlainEntriesMatchTheScript(path)) {
    state.SkipWithError("the plain entries differ from the script's lines");
    return;
  }
  std::vector<SPlainEntry> entries;
  for (auto _ : state) {
    ReadPlainEntries(path, entries);
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_PlainReadIntoPlainEntries)->Unit(benchmark::kMicrosecond);

const std::string& ScannerText()
{
  static const std::string text = [] {
    const std::string piece = "$EntityTrigger reads {Inventory $Inventory} for $EntityInstigator: press "
                              "$Key PAUSE or $Key ACTION, then $Trigger {Note dropped} and $$Instigator. ";
    std::string all;
    while (all.size() < kScannerTextBytes) {
      all += piece;
    }
    return all;
  }();
  return text;
}

void BM_ExpandTextMacros(benchmark::State& state)
{
  const std::string& text = ScannerText();
  CLightningLayerPart trigger;
  trigger.SetName("Console");
  CLightningLayerPart instigator;
  instigator.SetName("Hendricks");
  std::string out;
  for (auto _ : state) {
    out.clear();
    ExpandTextMacros(text.c_str(), out, &trigger, &instigator, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ExpandTextMacros);

void BM_PlainCopyOfTheScannerText(benchmark::State& state)
{
  const std::string& text = ScannerText();
  std::string out;
  for (auto _ : state) {
    out.clear();
    out.append(text);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainCopyOfTheScannerText);

} // namespace
