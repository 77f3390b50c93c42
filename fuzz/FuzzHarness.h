#pragma once
// What every fuzz target shares. A target is one reader of outside bytes run
// on one input: it writes the bytes where the reader looks for them (a file of
// the work folder, a memory stream, a packet) and reads them as the game
// would. The harness runs each input in an empty work folder that is the
// current folder and the file layer's base, answers message boxes without
// showing them, and puts the engine's program-wide state back afterwards, so
// one input never sees what another left.
//
// A fatal error ends the program. Where that is a reader's designed answer to
// damage that it cannot yet refuse cleanly, the target says so (EFuzzFatal::
// Known): the harness then stops that input at its fatal message and goes on.
// Elsewhere an input that ends the program is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class EFuzzFatal {
  Finding, // an input that ends the program is a fault of the reader
  Known,   // the reader still ends the program on some damage by design
};

using FuzzRun = void (*)(const std::string& bytes);
// The valid inputs a run starts from, made by the project's own writers or
// read from data/.
using FuzzSeeds = std::vector<std::string> (*)();

struct SFuzzTarget {
  const char* name;
  FuzzRun run;
  FuzzSeeds seeds;
  EFuzzFatal fatal;
};

bool RegisterFuzzTarget(const SFuzzTarget& target);
const SFuzzTarget* FindFuzzTarget(const std::string& name);
// The targets linked into this program, in the order they registered.
const std::vector<SFuzzTarget>& GetFuzzTargets();

// Words of a text format the fuzzer may splice in (class, property and key
// names known only at run time); a committed <target>.dict holds the fixed ones.
bool RegisterFuzzWords(const char* target, FuzzSeeds words);
// The words of the target, one quoted dictionary entry a line.
void WriteFuzzWords(const SFuzzTarget& target, const std::string& file);

// Makes the work folder once per process and quiets the message boxes.
void BeginFuzzing();
// Runs the target on one input in the emptied work folder, then resets the
// engine. Answers false when the input was stopped at a known fatal message.
bool RunFuzzInput(const SFuzzTarget& target, const std::uint8_t* data, std::size_t size);
// The last message box of the last input ("[title] text"), empty when none.
const std::string& GetLastFuzzMessage();
// The seeds of the target, made in the work folder.
std::vector<std::string> MakeFuzzSeeds(const SFuzzTarget& target);
// The seeds of the target written as files of the folder (seed-0000, ...).
void WriteFuzzSeeds(const SFuzzTarget& target, const std::string& folder);

// Helpers for the targets.
// Writes the bytes as a file of the work folder (folders made as needed).
void WriteWorkFile(const std::string& name, const std::string& bytes);
// Makes a folder of the project's data/ visible in the work folder.
void LinkDataFolder(const std::string& name);
// The bytes of a file of the project's data/ (empty when it is missing).
std::string ReadDataFile(const std::string& name);
// The bytes of a file of the work folder (empty when it is missing).
std::string ReadWorkFile(const std::string& name);
// Picks a choice from the input's first byte and removes that byte; 0 for an
// empty input.
std::size_t TakeChoice(std::string& bytes, std::size_t choices);

// Defines and registers a target: TAVREL_FUZZ_TARGET(archive, Seeds, EFuzzFatal::Finding) { ... bytes ... }
#define TAVREL_FUZZ_TARGET(name, seeds, fatal)                                                                         \
  static void FuzzRun_##name(const std::string& bytes);                                                                \
  const bool kFuzzTarget_##name = RegisterFuzzTarget({#name, &FuzzRun_##name, seeds, fatal});                          \
  static void FuzzRun_##name(const std::string& bytes)
