/*
 * Reads, writes and records a text script of window messages, each tied to a game step. Parsing
 * goes from text to lines to words: the first line that is neither blank nor a comment must be the
 * header, and each one after it becomes an entry. Formatting is the reverse and writes the same
 * words and argument order, so the two sides must change together. Steps never go down from one
 * entry to the next; parsing refuses a line that breaks this, while recording raises the step
 * instead.
 */
#include "platform/InputScript.h"

#include "platform/KeyCodes.h"
#include "platform/ScanCodeTable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace
{

struct SEventWord {
  const char* word;
  EWindowMessage type;
};

// Looked up both ways, by word when reading and by type when writing. A message type without a row
// here cannot be scripted.
constexpr SEventWord kEventWords[] = {
    {"key-down", EWindowMessage::KeyDown},
    {"key-up", EWindowMessage::KeyUp},
    {"sys-key-down", EWindowMessage::SysKeyDown},
    {"sys-key-up", EWindowMessage::SysKeyUp},
    {"char", EWindowMessage::Char},
    {"move", EWindowMessage::MouseMove},
    {"button-down", EWindowMessage::ButtonDown},
    {"button-up", EWindowMessage::ButtonUp},
    {"double-click", EWindowMessage::ButtonDoubleClick},
    {"wheel", EWindowMessage::Wheel},
    {"context-menu", EWindowMessage::ContextMenu},
    {"close", EWindowMessage::Close},
};

// These three lines are no window messages, so ReadMessageLine and Format handle them before
// turning to the table.
constexpr const char* kWaitFileWord = "wait-file";
constexpr const char* kReportWord = "report-windows";
constexpr const char* kWaitTextWord = "wait-text";
constexpr int kLastVirtualKey = 255;
constexpr int kLastButton = 2;
// Far outside any screen, yet far from overflowing what adds to them.
constexpr long kCoordinateLimit = 1000000;
constexpr long kWheelLimit = 120 * 10000;

// A word of the file fit for a message: printable, and not kilobytes long.
std::string Quoted(const std::string& word)
{
  constexpr std::size_t kLongestQuote = 64;
  std::string quoted = "\"";
  for (std::size_t index = 0; index < word.size() && index < kLongestQuote; ++index) {
    // Plain char may be signed; without the cast a byte above 127 could be negative.
    const auto character = static_cast<unsigned char>(word[index]);
    quoted += character >= 32 && character < 127 ? static_cast<char>(character) : '?';
  }
  return quoted + (word.size() > kLongestQuote ? "...\"" : "\"");
}

const char* WordOf(EWindowMessage type)
{
  for (const SEventWord& entry : kEventWords) {
    if (entry.type == type) {
      return entry.word;
    }
  }
  // Null means the type is not scriptable. Format relies on never getting it, since Parse and Add
  // let only types from the table into the list.
  return nullptr;
}

bool TypeOf(const std::string& word, EWindowMessage& type)
{
  for (const SEventWord& entry : kEventWords) {
    if (word == entry.word) {
      type = entry.type;
      return true;
    }
  }
  return false;
}

bool IsKey(EWindowMessage type)
{
  return type == EWindowMessage::KeyDown || type == EWindowMessage::KeyUp || type == EWindowMessage::SysKeyDown ||
         type == EWindowMessage::SysKeyUp;
}

bool IsButton(EWindowMessage type)
{
  return type == EWindowMessage::ButtonDown || type == EWindowMessage::ButtonUp ||
         type == EWindowMessage::ButtonDoubleClick;
}

// A whole decimal number within [low, high]; nothing else in the word.
bool ReadNumber(const std::string& word, long low, long high, long& value)
{
  // strtoll would turn an empty word into 0 without setting an error.
  if (word.empty()) {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  const long long read = std::strtoll(word.c_str(), &end, 10);
  // errno catches overflow, and the test of the end pointer refuses trailing text such as the x in
  // "12x". The range is checked on the wide value, before it is narrowed. A refused word leaves
  // value as it was.
  if (errno != 0 || end == nullptr || *end != '\0' || read < low || read > high) {
    return false;
  }
  value = static_cast<long>(read);
  return true;
}

bool SameNameIgnoringCase(const char* left, const std::string& right)
{
  std::size_t index = 0;
  for (; left[index] != '\0' && index < right.size(); ++index) {
    char a = left[index];
    char b = right[index];
    // Only A to Z are folded, by hand, so the result does not depend on the locale.
    a = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
    b = (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
    if (a != b) {
      return false;
    }
  }
  // Both must end together, otherwise a name would match any longer one that begins with it.
  return left[index] == '\0' && index == right.size();
}

// The key codes of a key's display name; the virtual key from the table of
// the key position that has that code.
bool KeyCodesOfName(const std::string& name, int& keyCode, int& virtualKey)
{
  // Goes through the key codes for one with this name, then through the scan codes for a position
  // that maps to it, which supplies the virtual key. A named code without a position is passed
  // over and the search goes on. Both results are set together or not at all.
  for (int code = 1; code <= KeyCode::Last; ++code) {
    const char* known = GetKeyCodeName(code);
    if (known == nullptr || !SameNameIgnoringCase(known, name)) {
      continue;
    }
    for (int sdl = 0; sdl < 512; ++sdl) {
      const SKeyCodes codes = MapSdlScancode(sdl);
      if (codes.keyCode == code) {
        keyCode = codes.keyCode;
        virtualKey = codes.virtualKey;
        return true;
      }
    }
  }
  return false;
}

std::vector<std::string> SplitWords(const std::string& line)
{
  std::vector<std::string> words;
  std::istringstream stream(line);
  std::string word;
  while (stream >> word) {
    words.push_back(word);
  }
  return words;
}

std::string JoinWords(const std::vector<std::string>& words, std::size_t first)
{
  std::string joined;
  for (std::size_t index = first; index < words.size(); ++index) {
    // Rebuilds a key name of several words with single blanks, whatever spacing the line had.
    joined += (index > first ? " " : "") + words[index];
  }
  return joined;
}

bool ReadKeyArguments(const std::vector<std::string>& words, SWindowMessage& message, std::string& error)
{
  long keyCode = 0;
  long virtualKey = 0;
  // Two numbers in range are taken as codes: "key-down 30 65" gives key code 30 and virtual key
  // 65. Everything else is tried as a name, even numbers out of range, so "key-down 30 900" looks
  // for a key called "30 900" and ends in the error below.
  if (words.size() == 4 && ReadNumber(words[2], 0, KeyCode::Last, keyCode) &&
      ReadNumber(words[3], 0, kLastVirtualKey, virtualKey)) {
    message.keyCode = static_cast<int>(keyCode);
    message.virtualKey = static_cast<int>(virtualKey);
    return true;
  }
  const std::string name = JoinWords(words, 2);
  if (!name.empty() && KeyCodesOfName(name, message.keyCode, message.virtualKey)) {
    return true;
  }
  error = "a key wants a key code (0-511) and a virtual key (0-255), or a key's name; " + Quoted(name) + " is neither";
  return false;
}

bool ReadPoint(const std::string& x, const std::string& y, SWindowMessage& message)
{
  long readX = 0;
  long readY = 0;
  // Both numbers are read before either is stored, so a bad point leaves the message unchanged.
  if (!ReadNumber(x, -kCoordinateLimit, kCoordinateLimit, readX) ||
      !ReadNumber(y, -kCoordinateLimit, kCoordinateLimit, readY)) {
    return false;
  }
  message.x = static_cast<int>(readX);
  message.y = static_cast<int>(readY);
  return true;
}

// The words still include the step and the event, so each expected count is the number of
// arguments plus two. The caller has checked that words[1] exists. On a refusal the message may be
// partly filled in and must not be used.
bool ReadArguments(const std::vector<std::string>& words, SWindowMessage& message, std::string& error)
{
  const EWindowMessage type = message.type;
  if (IsKey(type)) {
    return ReadKeyArguments(words, message, error);
  }
  long value = 0;
  bool read = false;
  const char* wanted = "no arguments";
  if (type == EWindowMessage::Char) {
    wanted = "a character (0-255)";
    read = words.size() == 3 && ReadNumber(words[2], 0, 255, value);
    message.character = static_cast<unsigned>(value);
  } else if (type == EWindowMessage::MouseMove) {
    wanted = "x and y";
    read = words.size() == 4 && ReadPoint(words[2], words[3], message);
  } else if (IsButton(type)) {
    wanted = "a button (0-2), x and y";
    read = words.size() == 5 && ReadNumber(words[2], 0, kLastButton, value) && ReadPoint(words[3], words[4], message);
    message.button = static_cast<int>(value);
  } else if (type == EWindowMessage::Wheel) {
    wanted = "a delta";
    read = words.size() == 3 && ReadNumber(words[2], -kWheelLimit, kWheelLimit, value);
    message.wheelDelta = static_cast<int>(value);
  } else {
    // The events left over here, such as close, take no arguments.
    read = words.size() == 2;
  }
  if (!read) {
    error = Quoted(words[1]) + " wants " + wanted;
  }
  return read;
}

// Splits the text into lines at CR LF, LF or CR.
std::vector<std::string> SplitLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char character = text[index];
    if (character == '\r' || character == '\n') {
      // Empty lines are kept, so an index in the list still gives the line's number in the file
      // for Parse's messages.
      lines.push_back(line);
      line.clear();
      // A CR LF pair is one line end: "a", CR LF, "b", CR, "c" gives three lines. Without the skip
      // an empty line would appear after "a" and shift the numbers.
      if (character == '\r' && index + 1 < text.size() && text[index + 1] == '\n') {
        ++index;
      }
    } else {
      line += character;
    }
  }
  // The last line may lack a line end, and a line end at the close of the text adds no empty line.
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

bool IsBlankOrComment(const std::string& line)
{
  const std::size_t first = line.find_first_not_of(" \t");
  // A # counts only as the first character after blanks and tabs. Further along it belongs to the
  // line's words.
  return first == std::string::npos || line[first] == '#';
}

bool ReadHeader(const std::string& line, std::string& error)
{
  const std::vector<std::string> words = SplitWords(line);
  const std::vector<std::string> header = SplitWords(CInputScript::kHeader);
  long version = 0;
  // The count is tested first, so the comparison cannot run past the end of words. Comparing word
  // by word leaves the spacing free.
  if (words.size() != header.size() + 1 || !std::equal(header.begin(), header.end(), words.begin()) ||
      !ReadNumber(words.back(), 0, 1000000, version)) {
    error = std::string("the first line must be \"") + CInputScript::kHeader + " " +
            std::to_string(CInputScript::kVersion) + "\"";
    return false;
  }
  // Any number passes the test above, so that a script of another version gets a message of its
  // own.
  if (version != CInputScript::kVersion) {
    error = "version " + std::to_string(version) + " is not known (this game reads version " +
            std::to_string(CInputScript::kVersion) + ")";
    return false;
  }
  return true;
}

bool ReadMessageLine(const std::string& line, std::int64_t lastStep, SScriptedMessage& read, std::string& error)
{
  const std::vector<std::string> words = SplitWords(line);
  long step = 0;
  if (words.size() < 2 || !ReadNumber(words[0], 0, CInputScript::kLastStep, step)) {
    error = "a line is a step (0-" + std::to_string(CInputScript::kLastStep) + "), an event and its arguments";
    return false;
  }
  // An equal step is allowed, so several events can share one: after step 90, another 90 is fine
  // and 89 is refused.
  if (step < lastStep) {
    error =
        "step " + std::to_string(step) + " comes before the step of the line above (" + std::to_string(lastStep) + ")";
    return false;
  }
  // All fields are cleared first, because Format tells the kind of an entry by which of them is
  // set.
  read.step = step;
  read.message = SWindowMessage{};
  read.waitFile.clear();
  read.report = false;
  read.waitText.clear();
  if (words[1] == kReportWord) {
    if (words.size() != 2) {
      error = std::string("\"") + kReportWord + "\" takes no arguments";
      return false;
    }
    read.report = true;
    return true;
  }
  if (words[1] == kWaitTextWord) {
    if (words.size() < 3) {
      error = std::string("\"") + kWaitTextWord + "\" wants the text to wait for";
      return false;
    }
    for (std::size_t i = 2; i < words.size(); ++i) {
      // The words are joined with single blanks, so wider spacing in the line is not kept.
      read.waitText += (i > 2 ? " " : "") + words[i];
    }
    return true;
  }
  if (words[1] == kWaitFileWord) {
    if (words.size() != 3 || !CInputScript::IsPlainFileName(words[2])) {
      error = std::string("\"") + kWaitFileWord + "\" wants the plain name of a file in the game's folder";
      return false;
    }
    read.waitFile = words[2];
    return true;
  }
  if (!TypeOf(words[1], read.message.type)) {
    error = Quoted(words[1]) + " is no event";
    return false;
  }
  return ReadArguments(words, read.message, error);
}

std::string FormatArguments(const SWindowMessage& message)
{
  const EWindowMessage type = message.type;
  if (IsKey(type)) {
    return " " + std::to_string(message.keyCode) + " " + std::to_string(message.virtualKey);
  }
  if (type == EWindowMessage::Char) {
    // Keeps the value in the 0-255 that the reader accepts: 0x141 is written as 65.
    return " " + std::to_string(message.character & 0xFF);
  }
  if (type == EWindowMessage::MouseMove) {
    return " " + std::to_string(message.x) + " " + std::to_string(message.y);
  }
  if (IsButton(type)) {
    return " " + std::to_string(message.button) + " " + std::to_string(message.x) + " " + std::to_string(message.y);
  }
  if (type == EWindowMessage::Wheel) {
    return " " + std::to_string(message.wheelDelta);
  }
  return "";
}

} // namespace

bool CInputScript::IsScriptable(EWindowMessage type)
{
  return WordOf(type) != nullptr;
}

bool CInputScript::IsPlainFileName(const std::string& name)
{
  constexpr std::size_t kLongestName = 255;
  if (name.empty() || name.size() > kLongestName || name == "." || name == "..") {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char character) {
    const auto byte = static_cast<unsigned char>(character);
    // Blanks are refused because a script line is split at them, so such a name could not be read
    // back. Separators and the colon are refused so that the name cannot lead to another folder or
    // drive.
    return byte > 32 && byte < 127 && character != '/' && character != '\\' && character != ':';
  });
}

bool CInputScript::Parse(const std::string& text, std::string& error)
{
  // Whatever was loaded before goes first, and the new entries gather in a local list until the
  // whole text is read. After a failure the script is therefore empty, not half filled.
  m_messages.clear();
  const std::vector<std::string> lines = SplitLines(text);
  bool headerRead = false;
  std::vector<SScriptedMessage> read;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (IsBlankOrComment(lines[index])) {
      continue;
    }
    std::string fault;
    SScriptedMessage message;
    // Until the header has been accepted, a line can only be the header. The first entry is
    // compared with step 0, later ones with the entry before.
    const bool good = headerRead ? ReadMessageLine(lines[index], read.empty() ? 0 : read.back().step, message, fault)
                                 : ReadHeader(lines[index], fault);
    if (!good) {
      // Line numbers count from 1 and include blank lines and comments, as an editor shows them.
      error = "line " + std::to_string(index + 1) + ": " + fault;
      return false;
    }
    if (headerRead) {
      read.push_back(message);
    }
    headerRead = true;
  }
  if (!headerRead) {
    error = std::string("the script is empty: it must start with \"") + kHeader + " " + std::to_string(kVersion) + "\"";
    return false;
  }
  m_messages = std::move(read);
  return true;
}

bool CInputScript::Load(const std::string& path, std::string& error)
{
  // Binary mode leaves the line ends as they are in the file; SplitLines handles each kind.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be opened";
    return false;
  }
  std::ostringstream text;
  // An empty file puts the failure mark on the text stream, not on the file, so it passes the test
  // below and Parse reports the empty script.
  text << file.rdbuf();
  if (file.bad()) {
    error = "cannot be read";
    return false;
  }
  return Parse(text.str(), error);
}

std::string CInputScript::Format() const
{
  std::string text = std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
  text += "# step event arguments; one step is one game step of 1/30 s\n";
  for (const SScriptedMessage& entry : m_messages) {
    // The three special kinds are tested before the message, which holds only default values in
    // their entries.
    if (!entry.waitFile.empty()) {
      text += std::to_string(entry.step) + " " + kWaitFileWord + " " + entry.waitFile + "\n";
      continue;
    }
    if (entry.report) {
      text += std::to_string(entry.step) + " " + kReportWord + "\n";
      continue;
    }
    if (!entry.waitText.empty()) {
      text += std::to_string(entry.step) + " " + kWaitTextWord + " " + entry.waitText + "\n";
      continue;
    }
    // Keys are written as their two numbers even if the script named them, which reads back the
    // same without a name lookup.
    text += std::to_string(entry.step) + " " + WordOf(entry.message.type) + FormatArguments(entry.message) + "\n";
  }
  return text;
}

bool CInputScript::Save(const std::string& path) const
{
  // The script is written beside the target and then renamed over it, so a failed write leaves an
  // earlier file of that name as it was.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << Format();
    // Closing flushes what is still buffered, so a late write error, such as a full disk, shows in
    // the test below. The file must also be closed before it is renamed.
    file.close();
    if (!file) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code renamed;
  // With the error code argument a failed rename is reported here instead of thrown.
  std::filesystem::rename(temporary, path, renamed);
  if (renamed) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

void CInputScript::Add(std::int64_t step, const SWindowMessage& message)
{
  // Other message types are dropped without notice, so a caller may pass on everything it
  // receives.
  if (!IsScriptable(message.type)) {
    return;
  }
  const std::int64_t last = m_messages.empty() ? 0 : m_messages.back().step;
  SScriptedMessage entry;
  // Keeps the order that ReadMessageLine demands: with the last entry at step 120, a message for
  // step 118 is recorded at 120. In an empty script a negative step becomes 0.
  entry.step = step < last ? last : step;
  entry.message = message;
  m_messages.push_back(entry);
}
