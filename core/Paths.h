#pragma once
// Small operations on path texts in caller buffers, and the few disk queries the
// file layer needs. Both '/' and '\' separate folders; joining inserts '/'.
// Every operation that writes a buffer takes its capacity; a result that does
// not fit leaves the buffer empty and answers false, so that a cut path never
// names a different file.

#include "core/StringUtil.h"

#include <cstddef>
#include <cstdint>

// Case-insensitive comparison of names (ASCII letters folded), like stricmp.
int CompareFileNames(const char* a, const char* b);
int CompareFileNamesN(const char* a, const char* b, std::size_t n);
inline bool IsPathSeparator(char c)
{
  return c == '/' || c == '\\';
}

// The last '.' of the whole path, or its terminating NUL.
const char* FindExtension(const char* path);
char* FindExtension(char* path);
// Copies the extension (with its '.') over the text from FindExtension on.
bool ReplaceExtension(char* path, std::size_t capacity, const char* extension);
// folder, '/' unless the folder is empty or ends with a separator, name.
bool JoinPath(char* buffer, std::size_t capacity, const char* folder, const char* name);
bool JoinPathExt(char* buffer, std::size_t capacity, const char* folder, const char* name, const char* extension);
bool JoinPathExt2(char* buffer, std::size_t capacity, const char* folder, const char* name, const char* suffix1,
                  const char* suffix2);
// Appends '/' (or '\') unless the path is empty or ends with a separator, then the name.
bool AppendPath(char* path, std::size_t capacity, const char* name);
bool AppendPathBackslash(char* path, std::size_t capacity, const char* name);
// JoinPath of the base folder and the name.
bool MakeBaseDirPath(char* buffer, std::size_t capacity, const char* name);
// The text after the last separator, or the whole path; "In Path Name Null!" for null.
const char* GetFileNamePart(const char* path);
// Ends the text right after its last separator ("" when there is none).
void CutFileNamePart(char* path);
// '/' or '\' first, or a letter, ':' and a separator.
bool IsAbsolutePath(const char* path);

// Disk queries; names are resolved without regard to case.
bool PathExists(const char* path);
// An existing file: not read-only; a missing one: its folder exists.
bool CanWritePath(const char* path);
// Creates the folder and every missing parent; false when it already existed
// or nothing could be made (callers treat it as a hint).
bool CreateFolderPath(const char* path);
// The first printf result of the pattern for n = 0, 1, 2 ... that does not
// exist. Gives up (false, empty buffer) after kMaxNumberedNames tries or when
// the pattern gives the same name twice.
constexpr int kMaxNumberedNames = 100000;
bool FindFreeNumberedName(char* buffer, std::size_t capacity, const char* pattern);
// The current UTC time as a DOS date and time.
void GetDosDateTimeNow(std::uint16_t& date, std::uint16_t& time);
// A moment as a DOS date and time (UTC), as ZIP records and file searches carry it.
void MakeDosDateTime(long long secondsSinceEpoch, std::uint16_t& date, std::uint16_t& time);
