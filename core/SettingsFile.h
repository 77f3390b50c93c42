#pragma once
// The settings file: one INI file for the whole run, read and written key by
// key. Sections and keys are matched without regard to case (the first match
// wins), values are trimmed, and a write keeps every other line byte for byte,
// creating the file, the section and the key as needed (lines end in CR LF).

#include "core/RefString.h"

#include <cstddef>

// The name held before the application chooses one: "./Config.INI".
CRefString GetDefaultSettingsFileName();
// "./<name>.CFG" when the game folder can be written; otherwise "<name>CD.INI"
// in the per-user configuration folder ($XDG_CONFIG_HOME/<name in lower case>,
// else ~/.config/<name in lower case>).
CRefString MakeSettingsFileName(const char* applicationName, bool folderWritable);
// Whether the current folder can be written: creates "TestSave.dat" there and
// deletes it again.
bool ProbeCurrentFolderWritable();
// The start-up choice: probes the current folder, makes the name and makes it
// the process-wide settings file name. Returns that name.
CRefString ChooseSettingsFile(const char* applicationName);
// The process-wide settings file name every settings read and write passes.
const char* GetSettingsFileName();
void SetSettingsFileName(const char* name);

// Reads answer the default when the file, section or key is missing.
int ReadSettingInt(const char* file, const char* section, const char* key, int defaultValue);
bool WriteSettingInt(const char* file, const char* section, const char* key, int value);
// A number beyond a float's range reads as the largest float of its sign.
float ReadSettingFloat(const char* file, const char* section, const char* key, float defaultValue);
// The same, limited to the range its user can take (a hand-edited file may
// hold anything); a value that is not a number reads as the default.
float ReadSettingFloat(const char* file, const char* section, const char* key, float defaultValue, float minimum,
                       float maximum);
bool WriteSettingFloat(const char* file, const char* section, const char* key, float value);
// The buffer's current text is the default; answers the characters copied
// (at most size - 1, then a NUL).
std::size_t ReadSettingString(const char* file, const char* section, const char* key, char* buffer, std::size_t size);
bool WriteSettingString(const char* file, const char* section, const char* key, const char* text);
