#pragma once
// What every fuzz target shares. A target is one reader of outside bytes run
// on one input: it writes the bytes where the reader looks for them (a file of
// the work folder, a memory stream, a packet) and reads them as the game
// would. The harness runs each input in an empty work folder that is the
// current folder and the file layer's base, answers message boxes without
// showing them, and puts the engine's program-wide state back afterwards, so
// one input never sees what another left.
//
// A fatal error ends the program. Damaged content met during play (a map, a
// saved game, a cache, an archive, an image) must fail its load and let the
// game go on, so an input that ends the program is a finding. Only a reader of
// the start-up content the game cannot run without (the fonts, palette and
// rules that start-up names) keeps its fatal message: its target says so
// (EFuzzFatal::StartUp), and the harness then stops that input at the message
// and goes on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class EFuzzFatal {
  Finding, // an input that ends the program is a fault of the reader
  StartUp, // start-up content: the game cannot run without it and ends with its message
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
// engine. Answers false when a start-up reader's input was stopped at its
// fatal message.
bool RunFuzzInput(const SFuzzTarget& target, const std::uint8_t* data, std::size_t size);
// Names the next input in the report of an input that ends the program (the
// replay's file names; libFuzzer keeps the input itself).
void NameFuzzInput(const std::string& name);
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
