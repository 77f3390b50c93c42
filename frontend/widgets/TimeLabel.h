#pragma once
// CTimeLabel: a label showing a play time as hours.minutes.seconds, or
// nothing for a negative time (no time known).

#include "ui/JStaticText.h"

#include <string>

// "%02d.%02d.%02d" of the whole seconds; the clock wraps after 24 hours, and
// 86400 itself shows as 24.00.00. A negative time shows as 00.00.00.
std::string FormatPlayTime(float seconds);

class CTimeLabel : public CJStaticText
{
public:
  explicit CTimeLabel(CJWindow* parent) : CJStaticText(parent, "", false) {}

  void SetTime(float seconds);
};
