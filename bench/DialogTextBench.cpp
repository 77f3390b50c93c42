// Dialog texts: reading a 10,000-line ".VQX" script beside a plain read of
// the same bytes, and expanding the macros of a 10 kB scanner text beside a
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
