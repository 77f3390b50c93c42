#pragma once
// A window that writes every call the toolkit makes on it into a log shared
// by a test's spies, so that a test reads the order of updates, drawing,
// notifications and routed input across a tree. What the spy takes (presses
// in its own handler, keys, clipboard commands) is set by the test; the rest
// goes on to the base window.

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
  bool RouteMouseDown(int button, SUiPoint point, bool& captured) override;
  bool MouseDown(int button, SUiPoint point) override;
  bool MouseUp(int button, SUiPoint point) override;
  bool MouseRepeat(int button, SUiPoint point) override;
  bool OnMouse(SUiPoint point, SUiPoint movement, unsigned buttons, CSequence*& cursor) override;
  bool MouseWheel(int steps, SUiPoint point) override;
  bool KeyDown(int code) override;
  bool Activate() override;
  bool Cut(int argument) override;
  bool Copy(int argument) override;
  bool Paste(int argument) override;
  bool Clear(int argument) override;

  const std::string& GetName() const { return m_name; }
  // The spy's own handler takes presses (and so captures the button).
  void SetTakesPress(bool takes) { m_takesPress = takes; }
  // A double click taken, and whether it captures the button.
  void SetTakesDoubleClick(bool takes, bool captures)
  {
    m_takesDoubleClick = takes;
    m_capturesDoubleClick = captures;
  }
  void SetTakesKeys(bool takes) { m_takesKeys = takes; }
  // A press the spy takes asks the root to repeat it, as a scroll arrow does.
  void SetRequestsRepeat(int delay, int interval)
  {
    m_repeatDelay = delay;
    m_repeatInterval = interval;
    m_requestsRepeat = true;
  }
  void SetTakesClipboard(bool takes) { m_takesClipboard = takes; }

private:
  void Write(const std::string& line) { m_log.push_back(m_name + " " + line); }

  std::string m_name;
  SpyLog& m_log;
  bool m_takesPress = false;
  bool m_takesDoubleClick = false;
  bool m_capturesDoubleClick = false;
  bool m_takesKeys = false;
  bool m_takesClipboard = false;
  bool m_requestsRepeat = false;
  int m_repeatDelay = 0;
  int m_repeatInterval = 0;
};
