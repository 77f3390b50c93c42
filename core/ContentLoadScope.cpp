#include "core/ContentLoadScope.h"

#include "core/EngineState.h"

#include <algorithm>

namespace
{

CContentLoadScope* g_innermost = nullptr;

const bool kContentLoadScopeReset = AddEngineStateReset([] { g_innermost = nullptr; });

} // namespace

CContentLoadScope::CContentLoadScope(const char* what)
    : m_what(what != nullptr ? what : "content"), m_outer(g_innermost)
{
  g_innermost = this;
}

CContentLoadScope::~CContentLoadScope()
{
  g_innermost = m_outer;
}

std::string CContentLoadScope::Describe() const
{
  return m_what + " was not loaded: " + m_failure;
}

bool CContentLoadScope::IsActive()
{
  return g_innermost != nullptr;
}

bool CContentLoadScope::Absorb(const char* title, const char* text)
{
  if (g_innermost == nullptr) {
    return false;
  }
  // The first error explains the load; the ones it causes add nothing.
  if (g_innermost->m_failure.empty()) {
    // One line: the fatal boxes add lists of what would have been valid.
    std::string line = text != nullptr ? text : "";
    line.resize(std::min(line.size(), line.find_first_of("\r\n")));
    g_innermost->m_failure = std::string(title != nullptr ? title : "") + ": " + line;
  }
  return true;
}
