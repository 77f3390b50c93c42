/*
 * Builds one line per content problem and hands it to the sink if one is set, otherwise to
 * standard error. The formatted variant ends in the plain one, so both share one output path.
 */
#include "core/ContentLog.h"

#include "core/EngineState.h"

#include <cstdarg>
#include <cstdio>

namespace
{

ContentLogSink g_sink = nullptr;

const bool kContentLogResetRegistered = AddEngineStateReset([] { g_sink = nullptr; });

bool IsPrintable(char c)
{
  // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
  // unsigned, they fail the second.
  return c >= 0x20 && c <= 0x7e;
}

} // namespace

void SetContentLogSink(ContentLogSink sink)
{
  g_sink = sink;
}

void LogContentProblem(const char* file, const char* problem)
{
  // The name may itself come from content; it is kept whole, only made printable.
  std::string line = file != nullptr ? file : "";
  for (char& c : line) {
    c = IsPrintable(c) ? c : '?';
  }
  line += ": ";
  line += problem != nullptr ? problem : "";
  if (g_sink != nullptr) {
    g_sink(line.c_str());
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void LogContentProblemF(const char* file, const char* format, ...)
{
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  // Text beyond 511 characters is cut but still terminated.
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  LogContentProblem(file, text);
}

std::string QuoteContent(std::string_view bytes)
{
  std::string quoted;
  const std::size_t kept = bytes.size() < kQuotedContentLength ? bytes.size() : kQuotedContentLength;
  // Leaves room for the dots: 70 bytes become 64 characters plus 3.
  quoted.reserve(kept + 3);
  for (std::size_t i = 0; i < kept; ++i) {
    quoted += IsPrintable(bytes[i]) ? bytes[i] : '?';
  }
  if (kept < bytes.size()) {
    quoted += "...";
  }
  return quoted;
}
