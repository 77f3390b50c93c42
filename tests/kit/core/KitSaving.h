#pragma once
// Round trips of one object through its saved forms: the text form and the
// binary form, chosen by a flag so that one test body checks both.

#include "core/PersistentObject.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace Kit
{
inline std::string SavedForm(CPersistentObject* object, bool binary)
{
  return binary ? ObjectToBinary(object) : ObjectToText(object);
}

// Loads the saved form into copy and checks that the copy saves to the same
// bytes again.
inline ::testing::AssertionResult ReloadsTheSame(CPersistentObject* copy, const std::string& saved, bool binary)
{
  if (binary) {
    if (!ObjectFromBinary(copy, saved)) {
      return ::testing::AssertionFailure() << "the binary form does not load";
    }
  } else {
    ObjectFromText(copy, saved);
  }
  const std::string again = SavedForm(copy, binary);
  if (again != saved) {
    return ::testing::AssertionFailure() << "saved again as " << ::testing::PrintToString(again) << " instead of "
                                         << ::testing::PrintToString(saved);
  }
  return ::testing::AssertionSuccess();
}
} // namespace Kit
