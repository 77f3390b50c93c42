// Replays inputs through the fuzz targets without libFuzzer, so that every
// build (the sanitized test build among them) checks the kept corpora:
//   tavrel_fuzz_replay <target> [file or folder...]
// runs the target's seeds, then every file named or found under the folders.
//   tavrel_fuzz_replay --list                      names the targets
//   tavrel_fuzz_replay --seeds <target> <folder>   writes the target's seeds

#include "FuzzHarness.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Totals of one target's replay; stopped inputs are counted in inputs too.
struct SReplayCount {
  int inputs = 0;
  int stopped = 0;
};

void Replay(const SFuzzTarget& target, const std::string& bytes, const std::string& name, SReplayCount& count)
{
  ++count.inputs;
  // Named before the run, because the report of an input that ends the program is printed before
  // the run can return.
  NameFuzzInput(name);
  if (!RunFuzzInput(target, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
    ++count.stopped;
    std::printf("%s: stopped at a start-up fatal message: %s\n", name.c_str(), GetLastFuzzMessage().c_str());
  }
}

// Lists the files to replay for one argument: a file itself, or the regular files at any depth
// under a folder. A path that does not exist gives an empty list and no error.
std::vector<std::filesystem::path> InputFiles(const std::filesystem::path& path)
{
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
      if (entry.is_regular_file()) {
        files.push_back(std::filesystem::absolute(entry.path()));
      }
    }
  } else if (std::filesystem::exists(path)) {
    files.push_back(std::filesystem::absolute(path));
  }
  // Directory iteration has no promised order; sorting makes the replay order repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// Replays the seeds first, then the files, argument by argument. The result is 0 whenever this
// returns: an input that ends the program aborts in the harness's exit handler and does not get
// back here, and start-up stops are only counted.
int ReplayTarget(const SFuzzTarget& target, int pathCount, char** paths)
{
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < pathCount; ++i) {
    for (const std::filesystem::path& file : InputFiles(paths[i])) {
      files.push_back(file);
    }
  }
  SReplayCount count;
  int seeds = 0;
  for (const std::string& seed : MakeFuzzSeeds(target)) {
    Replay(target, seed, "seed " + std::to_string(seeds++), count);
  }
  for (const std::filesystem::path& file : files) {
    std::ifstream input(file, std::ios::binary);
    Replay(target, std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()), file.string(),
           count);
  }
  std::printf("%s: %d inputs replayed (%d seeds), %d stopped at a start-up fatal message\n", target.name, count.inputs,
              seeds, count.stopped);
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--list") {
    for (const SFuzzTarget& target : GetFuzzTargets()) {
      std::printf("%s\n", target.name);
    }
    return 0;
  }
  // With a wrong number of arguments this is skipped, and --seeds is then looked up as a target
  // name, which leads to the usage text.
  if (first == "--seeds" && argc == 4) {
    const SFuzzTarget* target = FindFuzzTarget(argv[2]);
    if (target == nullptr) {
      std::fprintf(stderr, "no fuzz target named %s\n", argv[2]);
      return 2;
    }
    WriteFuzzSeeds(*target, argv[3]);
    return 0;
  }
  const SFuzzTarget* target = FindFuzzTarget(first);
  if (target == nullptr) {
    std::fprintf(stderr, "usage: %s <target> [file or folder...] | --list | --seeds <target> <folder>\n", argv[0]);
    return 2;
  }
  // Skips the program and target names: with the arguments "archive a b", argc is 4 and two paths
  // are passed on.
  return ReplayTarget(*target, argc - 2, argv + 2);
}
