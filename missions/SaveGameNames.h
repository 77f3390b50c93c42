#pragma once
// The names of saved games and the labels of the automatic saves. A save N
// is the files "Save Game/N.sav", "Save Game/N.DSC" and its thumbnail.
//
// Saves live beside the program (start-up makes the program's folder the
// current one), never under the data folder or inside an archive: a player's
// saves outlast a new copy of the data. Every file of a save is named by
// MakeSavePath and opened with kSaveFileOpenFlags, so that writing, listing,
// loading and deleting all find the same files.

#include "core/FileHandle.h"

#include <cstdint>
#include <string>

class CMissionDescription;

// Open flags of every file of a save: the name as it stands, without the
// data folder in front and without looking into the archives.
inline constexpr std::uint32_t kSaveFileOpenFlags = kOpenAsIs;

// "<folder>/<name>.<extension>": the one place a save's file names are made.
std::string MakeSavePath(const char* folder, const char* name, const char* extension);

// The quick save's name.
inline constexpr const char* kQuickSaveName = "QuickSave";

// Whether N may name a save: a plain file name, not empty, without a folder
// separator, "..", a drive or control characters, short enough for a path.
// Saving, loading and deleting refuse any other name, so no name can reach
// outside "Save Game".
bool IsPlainSaveName(const char* name);

// The first "SaveGame%02d" (SaveGame00, SaveGame01, ... SaveGame100) whose
// game file does not exist on disk; empty when none is free.
std::string MakeNewSaveName();

// The label of an automatic save: "<kind> -- Mission <nn>: <mission name>"
// with the kind ("Quick" or "Start"), "Mission" and the mission name
// translated, or "<kind> --" without a current mission.
std::string MakeAutoSaveLabel(const char* kind, const CMissionDescription* mission, int missionNumber);

// A typed label as the description keeps it: CR, LF and the other control
// characters removed, since each would start a line of its own in the file.
std::string CleanSaveLabel(const char* label);
