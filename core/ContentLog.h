#pragma once
// The log of what the game refused or repaired in its content and caches: one
// line per problem, naming the file and what was wrong, so that a broken
// install never looks healthy. Lines go to standard error unless a test
// catches them.
//
// Bytes taken from a file reach a message only through QuoteContent: a
// damaged file must not put control characters or kilobytes of binary on the
// player's terminal.

#include <string>
#include <string_view>

// Longest quote of file content in a message, in characters.
inline constexpr std::size_t kQuotedContentLength = 64;

// Writes "<file>: <problem>" as one line.
void LogContentProblem(const char* file, const char* problem);
// The same with the problem formatted as by printf.
void LogContentProblemF(const char* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Content bytes fit for a message: each character outside printable ASCII
// becomes '?', at most kQuotedContentLength of them, and "..." marks a cut.
std::string QuoteContent(std::string_view bytes);

// Tests catch the lines (null gives them back to standard error).
using ContentLogSink = void (*)(const char* line);
void SetContentLogSink(ContentLogSink sink);
