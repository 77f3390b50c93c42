#pragma once
// CContentLoadScope: content loaded during play (a map, a saved game, an
// effect) that turns out damaged fails that load instead of ending the game.
// While a scope lives, the object model's errors on damaged content (a class
// nobody registered or an abstract one, a list value the list lacks, an object
// of the wrong class) do not end the process: the first one becomes the
// scope's failure and the reader goes on with a harmless stand-in (no object,
// the list's first entry). The loader that opened the scope throws away what
// it read, says the one message and leaves the game as it was. Outside any
// scope the same errors stay fatal: start-up content the game cannot run
// without still ends it.
//
// Scopes nest; a failure belongs to the innermost one.

#include <string>

class CContentLoadScope
{
public:
  // what names the load in the message ("the map \"Levels/Walls.qop\"").
  explicit CContentLoadScope(const char* what);
  ~CContentLoadScope();
  CContentLoadScope(const CContentLoadScope&) = delete;
  CContentLoadScope& operator=(const CContentLoadScope&) = delete;

  bool Failed() const { return !m_failure.empty(); }
  // The first error met, as the fatal box would have said it; empty when none.
  const std::string& GetFailure() const { return m_failure; }
  // "<what> was not loaded: <failure>", for the one message of the load.
  std::string Describe() const;

  static bool IsActive();
  // For the sites of those errors: true when a scope took the error (the
  // caller goes on with its stand-in), false when none is active (the caller
  // ends the process as before).
  static bool Absorb(const char* title, const char* text);

private:
  std::string m_what;
  std::string m_failure;
  CContentLoadScope* m_outer;
};
