/*
 * Draws a grid of random digit strings that change on a timer. Update only runs the clock and
 * raises m_regenerate; Draw does the work, first fitting m_numbers to the grid and then refilling
 * it when the flag is up. Several changes between two draws therefore cost one refill. Reset and
 * Release empty the strings, and the next draw makes them again.
 */
#include "ui/RandomNumberNernie.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "graphics/Font.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CRandomNumberNernie, 1.0f, CNernie)

namespace
{
// The declared largest grid side and spacing. Data beyond them would ask for
// texts of any size and positions past the integers; the grid is made and
// drawn no larger.
constexpr std::uint32_t kLargestGridSide = 10;
constexpr std::uint32_t kLargestSpace = 100;
} // namespace

void CRandomNumberNernie::DeclareProperties(CPropertyBuilder<CRandomNumberNernie>& p)
{
  using C = CRandomNumberNernie;
  p.AddDescriptor(MakeTableChoice("Font", CFieldAccess::Of(&C::m_font), &GetFontList, "Small Blue"));
  p.Unsigned("Width of Numbers", &C::m_digitsPerNumber, 4, 1, 1, 10);
  p.Unsigned("Column Width", &C::m_numbersPerRow, 1, 1, 1, 10);
  p.Unsigned("Column Height", &C::m_rows, 4, 1, 1, 10);
  p.Unsigned("Space Between Columns", &C::m_columnSpace, 2, 1, 0, 100);
  p.Unsigned("Space Between Rows", &C::m_rowSpace, 2, 1, 0, 100);
  p.Float("Idle Time", &C::m_idleTime, 0.0f, 1, 0.0f, 100.0f).Unit("Seconds");
  p.Float("Time Between Changes", &C::m_timeBetweenChanges, 2.0f, 1, 0.01f, 100.0f, 0.01f).Unit("Seconds");
  p.Unsigned("Number of Changes", &C::m_numberOfChanges, 1, 1, 1, 100);
}

CRandomNumberNernie::CRandomNumberNernie()
{
  ResetProperties();
}

void CRandomNumberNernie::Reset()
{
  m_numbers.clear();
  m_regenerate = true;
  m_idle = true;
  m_timer = 0.0f;
  m_changeCount = 0;
}

void CRandomNumberNernie::Release()
{
  m_numbers.clear();
}

void CRandomNumberNernie::Update(float seconds)
{
  m_timer += seconds;
  if (m_idle) {
    if (m_timer >= m_idleTime) {
      m_idle = false;
      m_timer = 0.0f;
      m_regenerate = true;
      // The change made on leaving idle counts as the first. With 3 changes, two more follow at
      // the interval, and the update that makes the third also goes back to idle.
      m_changeCount = 1;
    }
    return;
  }
  if (m_timer >= m_timeBetweenChanges) {
    ++m_changeCount;
    m_regenerate = true;
    m_timer = 0.0f;
  }
  if (m_changeCount >= static_cast<int>(m_numberOfChanges)) {
    m_idle = true;
  }
}

void CRandomNumberNernie::MakeNumbersFitTheGrid()
{
  // The empty test matters after Reset or Release, which clear the strings but leave the recorded
  // sizes matching.
  if (!m_numbers.empty() && m_madeDigits == m_digitsPerNumber && m_madeNumbersPerRow == m_numbersPerRow &&
      m_madeRows == m_rows) {
    return;
  }
  // The sizes are recorded as given, not as limited; comparing limited ones with the data would
  // remake an oversized grid at every draw.
  m_madeDigits = m_digitsPerNumber;
  m_madeNumbersPerRow = m_numbersPerRow;
  m_madeRows = m_rows;
  const std::size_t numbers = std::min(m_rows, kLargestGridSide) * std::min(m_numbersPerRow, kLargestGridSide);
  m_numbers.assign(numbers, std::string(std::min(m_digitsPerNumber, kLargestGridSide), '0'));
  m_regenerate = true;
}

void CRandomNumberNernie::FillWithRandomDigits()
{
  CRandom& random = GetSharedRandom();
  for (std::string& number : m_numbers) {
    for (char& digit : number) {
      digit = static_cast<char>('0' + random.RandomInt(10));
    }
  }
  m_regenerate = false;
}

void CRandomNumberNernie::Draw(CFrameInterface* frame)
{
  CFont* font = GetFontAt(m_font);
  // Leaving here keeps m_regenerate raised, so a due change waits for a draw that has a font and a
  // frame.
  if (frame == nullptr || font == nullptr) {
    return;
  }
  // This must come before the flag is tested, because a remade grid holds only zeros and raises
  // the flag itself.
  MakeNumbersFitTheGrid();
  if (m_regenerate) {
    FillWithRandomDigits();
  }
  int left = 0;
  int y = 0;
  GetPosition(left, y);
  const std::uint32_t rows = std::min(m_rows, kLargestGridSide);
  const std::uint32_t numbersPerRow = std::min(m_numbersPerRow, kLargestGridSide);
  const auto digits = static_cast<int>(std::min(m_digitsPerNumber, kLargestGridSide));
  const int cell = font->GetCharWidth('0');
  // Each digit is given the width of '0'. With a width of 8, 4 digits and a space of 2, numbers
  // start 34 pixels apart.
  const int numberStep = cell * digits + static_cast<int>(std::min(m_columnSpace, kLargestSpace));
  const int rowStep = font->GetHeight() + static_cast<int>(std::min(m_rowSpace, kLargestSpace));
  // The loops advance this iterator without an end test. They stay inside m_numbers because rows
  // and numbersPerRow are limited just as when the grid was made.
  auto number = m_numbers.begin();
  for (std::uint32_t row = 0; row < rows; ++row, y += rowStep) {
    int x = left;
    for (std::uint32_t column = 0; column < numbersPerRow; ++column, x += numberStep, ++number) {
      font->DrawString(frame, x, y, number->c_str(), 0, '0');
    }
  }
}
