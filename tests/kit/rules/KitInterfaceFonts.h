#pragma once
// Names the fonts the interface layouts default to in the global font table
// for one test, and empties the table again afterwards. Nothing is loaded:
// the layouts store font indices and write font names.

#include "graphics/Font.h"

class CKitInterfaceFonts
{
public:
  // Sorted as a filled table is; "Small Blue" is the buttons' default.
  static constexpr int kCourier = 0;
  static constexpr int kOrvaneSmall = 1;
  static constexpr int kSmallBlue = 2;

  CKitInterfaceFonts()
  {
    const char* names[] = {"Courier", "Orvane Small", "Small Blue"};
    GetFontTable().SetEntries(names, 3);
  }
  ~CKitInterfaceFonts() { GetFontTable().SetEntries(nullptr, 0); }
  CKitInterfaceFonts(const CKitInterfaceFonts&) = delete;
  CKitInterfaceFonts& operator=(const CKitInterfaceFonts&) = delete;
};
