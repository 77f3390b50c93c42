#include "ui/JPushButton.h"

void CJPushButton::Click()
{
  if (IsEnabled()) {
    NotifyParent(kNotifyClick);
  }
}
