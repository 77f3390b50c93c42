#pragma once
// A window that writes every call the toolkit makes on it into a log shared
// by a test's spies, so that a test reads the order of updates, drawing and
// notifications across a tree.

#include "ui/JWindow.h"

#include <string>
#include <vector>

using SpyLog = std::vector<std::string>;

class CSpyWindow : public CJWindow
{
public:
  // The log outlives the window: "name ~" is the last line a spy writes.
  CSpyWindow(std::string name, SpyLog& log) : m_name(std::move(name)), m_log(log) {}
  ~CSpyWindow() override;

  void Update(float seconds) override;
  void Draw(CFrameInterface* target) override;
  void OnNotify(CJWindow* sender, int code) override;

  const std::string& GetName() const { return m_name; }

private:
  void Write(const std::string& line) { m_log.push_back(m_name + " " + line); }

  std::string m_name;
  SpyLog& m_log;
};
