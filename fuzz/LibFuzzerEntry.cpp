// The entry of the libFuzzer program: it holds every target and runs the one
// that TAVREL_FUZZ_TARGET names on every input (a program that links one
// target runs that one), so that the fuzz build compiles and links the engine
// once for all of them. With TAVREL_FUZZ_WRITE_SEEDS set to a folder, the
// program writes the target's seeds there (and its run-time words to the file
// named by TAVREL_FUZZ_WRITE_WORDS, when set) and ends instead.

#include "FuzzHarness.h"

#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>

namespace
{

const SFuzzTarget* g_chosenTarget = nullptr;

void ListTargets()
{
  for (const SFuzzTarget& target : GetFuzzTargets()) {
    std::fprintf(stderr, "  %s\n", target.name);
  }
}

const SFuzzTarget* ChooseTarget()
{
  const char* name = std::getenv("TAVREL_FUZZ_TARGET");
  if (name == nullptr || *name == '\0') {
    if (GetFuzzTargets().size() == 1) {
      return &GetFuzzTargets().front();
    }
    std::fprintf(stderr, "set TAVREL_FUZZ_TARGET to the target to run, one of:\n");
    ListTargets();
    return nullptr;
  }
  const SFuzzTarget* target = FindFuzzTarget(name);
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s; the targets are:\n", name);
    ListTargets();
  }
  return target;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  g_chosenTarget = ChooseTarget();
  if (g_chosenTarget == nullptr) {
    std::exit(2);
  }
  BeginFuzzing();
  if (const char* folder = std::getenv("TAVREL_FUZZ_WRITE_SEEDS")) {
    WriteFuzzSeeds(*g_chosenTarget, folder);
    if (const char* words = std::getenv("TAVREL_FUZZ_WRITE_WORDS")) {
      WriteFuzzWords(*g_chosenTarget, words);
    }
    std::exit(0);
  }
  // Making the seeds also makes what a target keeps for all its inputs (the
  // palette's good caches), here where no input's time limit runs. What the
  // seed writers leave behind is not the first input's leak (loading the
  // project's text maps still leaves a part behind).
  __lsan_disable();
  MakeFuzzSeeds(*g_chosenTarget);
  __lsan_enable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  RunFuzzInput(*g_chosenTarget, data, size);
  return 0;
}
