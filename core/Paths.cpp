/*
 * Builds, cuts and inspects path texts in buffers the caller owns, and answers a few questions
 * about the disk. The joining functions all end in AssemblePath, which measures the pieces before
 * it writes anything. The disk functions pass their path through ResolveDiskPath first, so case
 * and backslashes in it do not matter, and they report errors as false instead of throwing. The
 * last two functions pack a UTC moment into the 16-bit DOS date and time fields.
 */
#include "core/Paths.h"

#include "core/FileHandle.h"
#include "core/PathResolver.h"
#include "core/StringUtil.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

int CompareFileNames(const char* a, const char* b)
{
  return CompareNoCase(a, b);
}

int CompareFileNamesN(const char* a, const char* b, std::size_t n)
{
  return CompareNoCaseN(a, b, n);
}

namespace
{

// Copies the pieces one after the other; false (and "") when they do not fit.
bool AssemblePath(char* buffer, std::size_t capacity, std::initializer_list<const char*> pieces)
{
  if (buffer == nullptr || capacity == 0) {
    return false;
  }
  std::size_t length = 0;
  for (const char* piece : pieces) {
    length += piece != nullptr ? std::strlen(piece) : 0;
  }
  // Equality fails too, because the NUL needs a place: a capacity of 8 holds 7 characters.
  if (length >= capacity) {
    buffer[0] = '\0';
    return false;
  }
  // Assemble in a temporary: a piece may lie in the buffer itself.
  std::string joined;
  joined.reserve(length);
  for (const char* piece : pieces) {
    joined += piece != nullptr ? piece : "";
  }
  std::memcpy(buffer, joined.c_str(), length + 1);
  return true;
}

// A null or empty folder takes no separator, so joining it with "a.txt" gives the relative "a.txt"
// and not "/a.txt".
bool NeedsSeparator(const char* folder)
{
  const std::size_t length = folder != nullptr ? std::strlen(folder) : 0;
  return length > 0 && !IsPathSeparator(folder[length - 1]);
}

const char* LastSeparator(const char* path)
{
  const char* last = nullptr;
  for (const char* p = path; *p != '\0'; ++p) {
    if (IsPathSeparator(*p)) {
      last = p;
    }
  }
  return last;
}

} // namespace

const char* FindExtension(const char* path)
{
  const char* dot = std::strrchr(path, '.');
  return dot != nullptr ? dot : path + std::strlen(path);
}

char* FindExtension(char* path)
{
  return const_cast<char*>(FindExtension(static_cast<const char*>(path)));
}

// Without a '.' in the path the extension is appended. For "a.txt" and ".md", kept is 1 and added
// is 3, so a capacity of 5 is the least that works. The extension must not be null, but it may lie
// inside path, since memmove allows overlap.
bool ReplaceExtension(char* path, std::size_t capacity, const char* extension)
{
  char* const dot = FindExtension(path);
  const std::size_t kept = static_cast<std::size_t>(dot - path);
  const std::size_t added = std::strlen(extension);
  if (kept + added >= capacity) {
    path[0] = '\0';
    return false;
  }
  std::memmove(dot, extension, added + 1);
  return true;
}

bool JoinPath(char* buffer, std::size_t capacity, const char* folder, const char* name)
{
  return AssemblePath(buffer, capacity, {folder, NeedsSeparator(folder) ? "/" : "", name});
}

bool JoinPathExt(char* buffer, std::size_t capacity, const char* folder, const char* name, const char* extension)
{
  return AssemblePath(buffer, capacity, {folder, NeedsSeparator(folder) ? "/" : "", name, extension});
}

bool JoinPathExt2(char* buffer, std::size_t capacity, const char* folder, const char* name, const char* suffix1,
                  const char* suffix2)
{
  return AssemblePath(buffer, capacity, {folder, NeedsSeparator(folder) ? "/" : "", name, suffix1, suffix2});
}

bool AppendPath(char* path, std::size_t capacity, const char* name)
{
  return AssemblePath(path, capacity, {path, NeedsSeparator(path) ? "/" : "", name});
}

bool AppendPathBackslash(char* path, std::size_t capacity, const char* name)
{
  return AssemblePath(path, capacity, {path, NeedsSeparator(path) ? "\\" : "", name});
}

bool MakeBaseDirPath(char* buffer, std::size_t capacity, const char* name)
{
  return JoinPath(buffer, capacity, GetBaseFolder(), name);
}

const char* GetFileNamePart(const char* path)
{
  if (path == nullptr) {
    return "In Path Name Null!";
  }
  const char* last = LastSeparator(path);
  return last != nullptr ? last + 1 : path;
}

void CutFileNamePart(char* path)
{
  if (path == nullptr) {
    return;
  }
  const char* last = LastSeparator(path);
  // In "maps/a.dat" the last separator is at index 4, so the NUL goes to index 5 and "maps/"
  // remains.
  path[last != nullptr ? last - path + 1 : 0] = '\0';
}

bool IsAbsolutePath(const char* path)
{
  if (path == nullptr || path[0] == '\0') {
    return false;
  }
  if (IsPathSeparator(path[0])) {
    return true;
  }
  const unsigned char letter = FoldCase(path[0]);
  // The order of the tests keeps short texts from being read past their NUL: path[2] is read only
  // after path[1] proved to be ':'. "c:file" is not absolute, as no separator follows the colon.
  return letter >= 'a' && letter <= 'z' && path[1] == ':' && IsPathSeparator(path[2]);
}

bool PathExists(const char* path)
{
  if (path == nullptr || path[0] == '\0') {
    return false;
  }
  std::error_code error;
  return fs::exists(ResolveDiskPath(path), error);
}

bool CanWritePath(const char* path)
{
  if (path == nullptr || path[0] == '\0') {
    return false;
  }
  const std::string resolved = ResolveDiskPath(path);
  std::error_code error;
  const fs::file_status status = fs::status(resolved, error);
  if (!error && fs::exists(status)) {
    // The read-only attribute: nobody may write the file.
    return (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) !=
           fs::perms::none;
  }
  // The parent is cut from the text as given, hence both separators in the search. A bare name
  // such as "new.sav" is checked against the current folder.
  std::string folder(path);
  const std::size_t slash = folder.find_last_of("/\\");
  folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);
  return fs::is_directory(ResolveDiskPath(folder), error);
}

bool CreateFolderPath(const char* path)
{
  if (path == nullptr || path[0] == '\0' || std::strlen(path) > kMaxPathLength) {
    return false;
  }
  std::string full = ResolveDiskPath(path);
  // With the slash left on, the first cut below would give the same folder again instead of its
  // parent.
  if (!full.empty() && full.back() == '/') {
    full.pop_back();
  }
  // Folders are created one at a time, each pass the highest missing folder it
  // reaches; the loop ends when the whole path exists.
  for (int pass = 0; pass < 256; ++pass) {
    std::error_code error;
    // create_directory makes one level and fails when the parent is missing. For "a/b/c" with
    // nothing on disk, the first pass creates "a", the second "a/b", and the third creates the
    // whole path and returns true. If everything exists already, no call creates anything and the
    // inner loop runs out of slashes, which gives false.
    if (fs::create_directory(full, error) && !error) {
      return true;
    }
    std::string part = full;
    bool created = false;
    for (;;) {
      const std::size_t slash = part.find_last_of('/');
      if (slash == std::string::npos || slash == 0) {
        return false;
      }
      part.resize(slash);
      if (fs::create_directory(part, error) && !error) {
        created = true;
        break;
      }
    }
    if (!created) {
      return false;
    }
  }
  return false;
}

bool FindFreeNumberedName(char* buffer, std::size_t capacity, const char* pattern)
{
  if (buffer == nullptr || capacity == 0) {
    return false;
  }
  std::string previous;
  for (int n = 0; n < kMaxNumberedNames; ++n) {
    const int length = std::snprintf(buffer, capacity, pattern, n);
    // The pattern must take exactly one int. With "shot%03d.png" and "shot000.png" on disk, the
    // second try returns "shot001.png". A pattern without a number repeats its text at n = 1 and
    // stops here; an empty result stops at n = 0, because previous starts empty.
    if (length < 0 || static_cast<std::size_t>(length) >= capacity || previous == buffer) {
      break;
    }
    if (!PathExists(buffer)) {
      return true;
    }
    previous = buffer;
  }
  buffer[0] = '\0';
  return false;
}

// The date holds years since 1980 from bit 9, the month from bit 5 and the day below; the time
// holds hours from bit 11, minutes from bit 5 and seconds halved, so an odd second is lost.
// 2024-03-15 13:45:30 gives 0x586F and 0x6DAF. A year before 1980 becomes 1980 with its month and
// day kept.
void MakeDosDateTime(long long secondsSinceEpoch, std::uint16_t& date, std::uint16_t& time)
{
  using namespace std::chrono;
  const sys_seconds moment{seconds{secondsSinceEpoch}};
  // floor, unlike a truncating cast, keeps the time of day from going negative for moments before
  // 1970.
  const auto day = floor<days>(moment);
  const year_month_day ymd{day};
  const hh_mm_ss clock{moment - day};
  const int year = std::max(static_cast<int>(ymd.year()), 1980);
  date = static_cast<std::uint16_t>(((year - 1980) << 9) | (unsigned(ymd.month()) << 5) | unsigned(ymd.day()));
  time = static_cast<std::uint16_t>((clock.hours().count() << 11) | (clock.minutes().count() << 5) |
                                    (clock.seconds().count() / 2));
}

void GetDosDateTimeNow(std::uint16_t& date, std::uint16_t& time)
{
  using namespace std::chrono;
  MakeDosDateTime(duration_cast<seconds>(system_clock::now().time_since_epoch()).count(), date, time);
}
