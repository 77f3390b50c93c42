#pragma once
// CPlacedLabel: a label that keeps the place it was given in its parent and
// goes back there at every layout refresh, so that a panel's own placing of
// its children never moves it.

#include "ui/JStaticText.h"

class CPlacedLabel : public CJStaticText
{
public:
  // Not linked into the parent (its caller adds it).
  CPlacedLabel(CJWindow* parent, const char* text, bool translate) : CJStaticText(parent, text, translate) {}

  // Moves there now and after every refresh.
  void Place(int x, int y)
  {
    m_placeX = x;
    m_placeY = y;
    MoveTo(x, y);
  }
  int GetPlaceX() const { return m_placeX; }
  int GetPlaceY() const { return m_placeY; }

  void RefreshLayout() override
  {
    CJStaticText::RefreshLayout();
    MoveTo(m_placeX, m_placeY);
  }

private:
  int m_placeX = 0;
  int m_placeY = 0;
};
