#pragma once
// CNernie: the base of the animated decorations that screens list in their
// layouts, written in the layout files by class name. The screen resets them
// when it opens, updates and draws them every step, and releases them when it
// closes.
//
// This first version is the base alone; the picture, text, random digits and
// sequence decorations come with the window toolkit.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

class CFrameInterface;

class CNernie : public CPersistentObject
{
  DECLARE_PERSISTENT(CNernie)
public:
  // The screen opens.
  virtual void Reset() {}
  // The screen closes.
  virtual void Release() {}
  virtual void Draw(CFrameInterface* frame) = 0;
  virtual void Update(float /*seconds*/) {}
  void GetPosition(int& x, int& y) const;
  void SetPosition(int x, int y) { m_position = SIntPair{x, y}; }

private:
  SIntPair m_position{0, 0};
};
