#include "graphics/DrawingRunsLoan.h"

#include "core/EngineState.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
using Loans = std::vector<std::pair<const CFrame*, const CDrawingRuns*>>;

// One loan per frame skinned at the moment: the warp effects skin one frame
// at a time, so the list holds at most a few. Never destroyed: frames that
// outlive it at exit still look for their loans.
Loans& GetLoans()
{
  static auto* loans = new Loans;
  return *loans;
}

const bool kDrawingRunsLoansResetAdded = AddEngineStateReset([] { GetLoans().clear(); });
} // namespace

const CDrawingRuns* LendDrawingRuns(const CFrame& frame, const CDrawingRuns* runs)
{
  Loans& loans = GetLoans();
  const auto loan = std::find_if(loans.begin(), loans.end(), [&](const auto& entry) { return entry.first == &frame; });
  const CDrawingRuns* previous = loan != loans.end() ? loan->second : nullptr;
  if (runs == nullptr) {
    if (loan != loans.end()) {
      loans.erase(loan);
    }
  } else if (loan != loans.end()) {
    loan->second = runs;
  } else {
    loans.emplace_back(&frame, runs);
  }
  return previous;
}

const CDrawingRuns* FindLentDrawingRuns(const CFrame& frame)
{
  for (const auto& [lentTo, runs] : GetLoans()) {
    if (lentTo == &frame) {
      return runs;
    }
  }
  return nullptr;
}
