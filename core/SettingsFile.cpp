/*
 * Looks up and changes single values in INI text files, and holds the process-wide name of the
 * settings file. Typed reads come down to FindValue and typed writes to WriteValue. Both load the
 * whole file afresh through ReadLines, so no content is kept between calls and an outside edit
 * shows at the next read. A write alters the list of lines in memory, then WriteLines puts the
 * whole list out again. Reads and writes use the name they are passed, not the stored one, so a
 * caller fetches it with GetSettingsFileName after ChooseSettingsFile has set it.
 */
#include "core/SettingsFile.h"

#include "core/PathResolver.h"
#include "core/Paths.h"
#include "core/ReplacingFileStream.h"
#include "core/StringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{

char g_settingsFileName[256] = "./Config.INI";

// One line of the file: its text without the line end, and the line end itself
// (CR LF, LF, CR or nothing at the end of the file), so unchanged lines are
// written back exactly as they were.
struct SIniLine {
  std::string text;
  std::string ending;
};

// The result is a view into the caller's text, so that text must outlive it. Text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view text)
{
  while (!text.empty() && IsBlankChar(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlankChar(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The section a line opens, if it is a section line.
std::optional<std::string_view> SectionOf(std::string_view line)
{
  line = Trim(line);
  if (line.empty() || line.front() != '[') {
    return std::nullopt;
  }
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) {
    return std::nullopt;
  }
  // Whatever follows the first ']' is ignored: "[ Video ] x" has close at 8, and the seven
  // characters between the brackets trim to "Video".
  return Trim(line.substr(1, close - 1));
}

// The key and value of a key line (a line with '=' that is no comment).
bool SplitKeyLine(std::string_view line, std::string_view& key, std::string_view& value)
{
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') {
    return false;
  }
  // The first '=' splits the line, so a value may itself hold one: "a = b=c" gives key "a" and
  // value "b=c". Both are views into the line passed in.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return false;
  }
  key = Trim(line.substr(0, equals));
  value = Trim(line.substr(equals + 1));
  return true;
}

std::string ResolveSettingsPath(const char* file)
{
  return ResolveDiskPath(file != nullptr ? file : "");
}

std::vector<SIniLine> ReadLines(const char* file)
{
  std::vector<SIniLine> lines;
  std::ifstream input(ResolveSettingsPath(file), std::ios::binary);
  // A file that cannot be opened reads as one without lines, which gives readers their default and
  // lets WriteValue start from nothing.
  if (!input) {
    return lines;
  }
  const std::string content((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    SIniLine line;
    if (end == std::string::npos) {
      line.text = content.substr(start);
      start = content.size();
    } else {
      line.text = content.substr(start, end - start);
      // The comparison stops at the end of the content, so a lone CR as the last byte counts as
      // one character. For "a=1\r\nb=2" the first line ends at 3 with a two-character ending, and
      // the second starts at 5 and has none.
      const std::size_t endingLength = content.compare(end, 2, "\r\n") == 0 ? 2 : 1;
      line.ending = content.substr(end, endingLength);
      start = end + endingLength;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<std::string> FindValue(const char* file, const char* section, const char* key)
{
  if (section == nullptr || key == nullptr) {
    return std::nullopt;
  }
  const std::string_view wantedSection = Trim(SkipBlanks(section));
  const std::string_view wantedKey = Trim(key);
  bool inSection = false;
  for (const SIniLine& line : ReadLines(file)) {
    if (const auto name = SectionOf(line.text)) {
      if (inSection) {
        // The first section of that name decides.
        return std::nullopt;
      }
      inSection = EqualsNoCase(*name, wantedSection);
      continue;
    }
    std::string_view lineKey, value;
    // Keys above the first section header never match, as inSection is still false there.
    if (inSection && SplitKeyLine(line.text, lineKey, value) && EqualsNoCase(lineKey, wantedKey)) {
      // Copied because the view points into the lines, which are gone once the function returns.
      return std::string(value);
    }
  }
  return std::nullopt;
}

bool WriteLines(const char* file, const std::vector<SIniLine>& lines)
{
  const fs::path path = ResolveSettingsPath(file);
  // With an error_code, create_directories reports a failure here instead of throwing.
  std::error_code error;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
  }
  CReplacingFileStream output;
  if (!output.OpenReplacing(path.string())) {
    return false;
  }
  for (const SIniLine& line : lines) {
    output.Write(line.text.data(), static_cast<std::uint32_t>(line.text.size()));
    output.Write(line.ending.data(), static_cast<std::uint32_t>(line.ending.size()));
  }
  return output.Close();
}

bool WriteValue(const char* file, const char* section, const char* key, const char* value)
{
  if (file == nullptr || section == nullptr || key == nullptr) {
    return false;
  }
  const std::string_view wantedSection = Trim(SkipBlanks(section));
  const std::string_view wantedKey = Trim(key);
  std::string newLine(wantedKey);
  // A null value is stored as an empty one, "key=".
  newLine.append("=").append(value != nullptr ? value : "");
  std::vector<SIniLine> lines = ReadLines(file);

  // The line count stands for "not found", since no index can reach it.
  std::size_t sectionLine = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionOf(lines[i].text);
    if (name && EqualsNoCase(*name, wantedSection)) {
      sectionLine = i;
      break;
    }
  }
  if (sectionLine == lines.size()) {
    if (!lines.empty()) {
      // Without a line end on the last line, the blank line and the header added below would run
      // on from its text.
      if (lines.back().ending.empty()) {
        lines.back().ending = "\r\n";
      }
      lines.push_back({"", "\r\n"});
    }
    std::string header = "[";
    header.append(wantedSection).append("]");
    lines.push_back({std::move(header), "\r\n"});
    lines.push_back({newLine, "\r\n"});
    return WriteLines(file, lines);
  }

  // Within the section: replace the first line of the key, or add one after the
  // last non-blank line of the section.
  std::size_t insertAfter = sectionLine;
  for (std::size_t i = sectionLine + 1; i < lines.size(); ++i) {
    if (SectionOf(lines[i].text)) {
      break;
    }
    std::string_view lineKey, lineValue;
    if (SplitKeyLine(lines[i].text, lineKey, lineValue) && EqualsNoCase(lineKey, wantedKey)) {
      // The whole text is replaced, including the old spacing and the old case of the key; the
      // line keeps its own ending.
      lines[i].text = newLine;
      return WriteLines(file, lines);
    }
    // Blank lines that part two sections stay below the new key: with "[A]", "x=1", "", "[B]",
    // insertAfter stops at 1 and the key goes in at index 2. In an empty section it follows the
    // header.
    if (!Trim(lines[i].text).empty()) {
      insertAfter = i;
    }
  }
  if (lines[insertAfter].ending.empty()) {
    lines[insertAfter].ending = "\r\n";
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAfter) + 1, SIniLine{newLine, "\r\n"});
  return WriteLines(file, lines);
}

// The per-user configuration folder of the application.
std::string UserConfigFolder(const char* applicationName)
{
  std::string folder;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Only an absolute XDG_CONFIG_HOME counts; a relative one is passed over in favour of HOME.
  if (xdg != nullptr && xdg[0] == '/') {
    folder = xdg;
  } else if (home != nullptr && home[0] != '\0') {
    folder = std::string(home) + "/.config";
  } else {
    // With neither variable usable the folder is empty, so MakeSettingsFileName gives a bare file
    // name relative to the current folder.
    return std::string();
  }
  folder += '/';
  for (const char* c = applicationName; *c != '\0'; ++c) {
    folder += static_cast<char>(FoldCase(*c));
  }
  return folder + '/';
}

} // namespace

CRefString GetDefaultSettingsFileName()
{
  // The same text as the initial value of g_settingsFileName; the two must be changed together.
  return CRefString("./Config.INI");
}

CRefString MakeSettingsFileName(const char* applicationName, bool folderWritable)
{
  const char* name = applicationName != nullptr ? applicationName : "";
  CRefString result;
  if (folderWritable) {
    result.Format("./%s.CFG", name);
  } else {
    result.Format("%s%sCD.INI", UserConfigFolder(name).c_str(), name);
  }
  return result;
}

bool ProbeCurrentFolderWritable()
{
  // Mode "wb" empties an existing file of this name, and it is then deleted.
  std::FILE* probe = std::fopen("TestSave.dat", "wb");
  if (probe == nullptr) {
    return false;
  }
  std::fclose(probe);
  std::remove("TestSave.dat");
  return true;
}

CRefString ChooseSettingsFile(const char* applicationName)
{
  const CRefString name = MakeSettingsFileName(applicationName, ProbeCurrentFolderWritable());
  SetSettingsFileName(name.GetText());
  return name;
}

// Points at the shared buffer itself, so a later SetSettingsFileName changes the text seen through
// it.
const char* GetSettingsFileName()
{
  return g_settingsFileName;
}

void SetSettingsFileName(const char* name)
{
  // Names longer than 255 characters are cut to fit, and null stores an empty name.
  std::snprintf(g_settingsFileName, sizeof(g_settingsFileName), "%s", name != nullptr ? name : "");
}

int ReadSettingInt(const char* file, const char* section, const char* key, int defaultValue)
{
  const std::optional<std::string> value = FindValue(file, section, key);
  if (!value) {
    return defaultValue;
  }
  // Decimal with an optional sign; the digits end at the first other character.
  const char* p = value->c_str();
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') {
    ++p;
  }
  // Unsigned arithmetic makes too many digits wrap instead of overflowing a signed int:
  // "4294967295" reads as -1. "-12abc" stops at 'a' with 12 and gives -12. A key that is present
  // but has no digits gives 0, not the default.
  std::uint32_t result = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    result = result * 10 + static_cast<std::uint32_t>(*p - '0');
  }
  return static_cast<int>(negative ? 0u - result : result);
}

bool WriteSettingInt(const char* file, const char* section, const char* key, int value)
{
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  return WriteValue(file, section, key, text);
}

float ReadSettingFloat(const char* file, const char* section, const char* key, float defaultValue)
{
  char text[32];
  // The default travels as text, because ReadSettingString takes what the buffer holds as its
  // default.
  std::snprintf(text, sizeof(text), "%g", static_cast<double>(defaultValue));
  ReadSettingString(file, section, key, text, sizeof(text));
  const double value = std::atof(text);
  // A number beyond a float's range has no float to become; it reads as the
  // largest float of its sign.
  if (value > std::numeric_limits<float>::max()) {
    return std::numeric_limits<float>::max();
  }
  if (value < -std::numeric_limits<float>::max()) {
    return -std::numeric_limits<float>::max();
  }
  return static_cast<float>(value);
}

float ReadSettingFloat(const char* file, const char* section, const char* key, float defaultValue, float minimum,
                       float maximum)
{
  const float value = ReadSettingFloat(file, section, key, defaultValue);
  // NaN is tested first because clamp would let it through. A default used for a missing key is
  // clamped too; minimum must not exceed maximum.
  return std::isnan(value) ? defaultValue : std::clamp(value, minimum, maximum);
}

bool WriteSettingFloat(const char* file, const char* section, const char* key, float value)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
  return WriteValue(file, section, key, text);
}

std::size_t ReadSettingString(const char* file, const char* section, const char* key, char* buffer, std::size_t size)
{
  if (buffer == nullptr || size == 0) {
    return 0;
  }
  const std::optional<std::string> value = FindValue(file, section, key);
  // The default is copied out before the buffer is overwritten, since Trim only gives a view into
  // that buffer. It must hold NUL-terminated text on entry, even when the key is expected to
  // exist.
  const std::string text = value ? *value : std::string(Trim(buffer));
  // One place is kept for the NUL: with size 4, "Hello" becomes "Hel" and 3 is returned.
  const std::size_t count = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return count;
}

bool WriteSettingString(const char* file, const char* section, const char* key, const char* text)
{
  return WriteValue(file, section, key, text);
}
