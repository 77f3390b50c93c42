#pragma once
// Sets or clears one environment variable for a scope and puts back what was
// there before, even when an assertion leaves the test early: the process
// environment is shared by every later test of the suite.

#include <cstdlib>
#include <optional>
#include <string>

class CScopedEnvironmentVariable
{
public:
  // A null value clears the variable.
  CScopedEnvironmentVariable(const char* name, const char* value) : m_name(name)
  {
    if (const char* before = std::getenv(name)) {
      m_before = before;
    }
    Set(value);
  }
  ~CScopedEnvironmentVariable() { Set(m_before ? m_before->c_str() : nullptr); }
  CScopedEnvironmentVariable(const CScopedEnvironmentVariable&) = delete;
  CScopedEnvironmentVariable& operator=(const CScopedEnvironmentVariable&) = delete;

  void Set(const char* value)
  {
    if (value != nullptr) {
      setenv(m_name.c_str(), value, 1);
    } else {
      unsetenv(m_name.c_str());
    }
  }

private:
  std::string m_name;
  std::optional<std::string> m_before;
};
