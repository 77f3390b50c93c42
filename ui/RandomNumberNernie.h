#pragma once
// CRandomNumberNernie: a grid of random digits, "Column Height" rows of
// "Column Width" numbers of "Width of Numbers" digits each. It starts idle;
// after "Idle Time" it changes its digits "Number of Changes" times, one
// change every "Time Between Changes", and then rests again.

#include "ui/Nernie.h"

#include <cstdint>
#include <string>
#include <vector>

class CRandomNumberNernie : public CNernie
{
  DECLARE_PERSISTENT(CRandomNumberNernie)
public:
  CRandomNumberNernie();
  void Reset() override;
  void Release() override;
  void Update(float seconds) override;
  void Draw(CFrameInterface* frame) override;

  bool IsIdle() const { return m_idle; }
  int GetChangeCount() const { return m_changeCount; }
  // The numbers of the last draw, row by row; empty before the first.
  const std::vector<std::string>& GetNumbers() const { return m_numbers; }

private:
  // Makes the numbers again when the grid's size in the data changed.
  void MakeNumbersFitTheGrid();
  void FillWithRandomDigits();

  std::int32_t m_font = 0;
  std::uint32_t m_digitsPerNumber = 4;
  std::uint32_t m_numbersPerRow = 1;
  std::uint32_t m_rows = 4;
  std::uint32_t m_columnSpace = 2;
  std::uint32_t m_rowSpace = 2;
  float m_idleTime = 0.0f;
  float m_timeBetweenChanges = 2.0f;
  std::uint32_t m_numberOfChanges = 1;

  bool m_regenerate = true;
  bool m_idle = true;
  float m_timer = 0.0f;
  int m_changeCount = 0;
  std::vector<std::string> m_numbers;
  // The grid the numbers were made for: digits, numbers per row, rows.
  std::uint32_t m_madeDigits = 0;
  std::uint32_t m_madeNumbersPerRow = 0;
  std::uint32_t m_madeRows = 0;
};
