// The entry of one libFuzzer program: the target linked with it runs on every
// input. With TAVREL_FUZZ_WRITE_SEEDS set to a folder, the program writes the
// target's seeds there (and its run-time words to the file named by
// TAVREL_FUZZ_WRITE_WORDS, when set) and ends instead.

#include "FuzzHarness.h"

#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  if (GetFuzzTargets().size() != 1) {
    std::fprintf(stderr, "a fuzz program links exactly one target\n");
    std::exit(1);
  }
  BeginFuzzing();
  if (const char* folder = std::getenv("TAVREL_FUZZ_WRITE_SEEDS")) {
    WriteFuzzSeeds(GetFuzzTargets().front(), folder);
    if (const char* words = std::getenv("TAVREL_FUZZ_WRITE_WORDS")) {
      WriteFuzzWords(GetFuzzTargets().front(), words);
    }
    std::exit(0);
  }
  // Making the seeds also makes what a target keeps for all its inputs (the
  // palette's good caches), here where no input's time limit runs. What the
  // seed writers leave behind is not the first input's leak (loading the
  // project's text maps still leaves a part behind).
  __lsan_disable();
  MakeFuzzSeeds(GetFuzzTargets().front());
  __lsan_enable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  RunFuzzInput(GetFuzzTargets().front(), data, size);
  return 0;
}
