// CRefString copy, assignment and comparison beside std::string doing the same.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/RefString.h"

namespace
{

// Times string operations by instantiating the same template body for both string types. The small
// overloads TextOf and CompareStrings hide the differing method names. The two benchmarks that
// assign from plain text first run AssignsAgree and leave before timing if it fails.
const char* const kTextA = "Sequences/Characters/Engineer/Walk/Left.seq";
// The texts share their first 35 characters and then differ at L against R; at 43 and 44
// characters both are too long for the inline buffer of the common std::string implementations.
const char* const kTextB = "Sequences/Characters/Engineer/Walk/Right.seq";

template <class TString> void BM_Copy(benchmark::State& state)
{
  const TString source(kTextA);
  for (auto _ : state) {
    // The copy dies at the end of each round, so its destruction is timed too.
    TString copy(source);
    benchmark::DoNotOptimize(copy);
  }
}

template <class TString> void BM_Assign(benchmark::State& state)
{
  const TString a(kTextA), b(kTextB);
  TString target;
  // Alternating two sources means the target never already holds the text being assigned; one
  // iteration is two assignments.
  for (auto _ : state) {
    target = a;
    benchmark::DoNotOptimize(target);
    target = b;
    benchmark::DoNotOptimize(target);
  }
}

// These overloads must stand before the templates that call them: argument-dependent lookup for
// std::string does not search this namespace.
const char* TextOf(const CRefString& text)
{
  return text.GetText();
}
const char* TextOf(const std::string& text)
{
  return text.c_str();
}

// Both sides must hold the assigned texts before either is timed.
template <class TString> bool AssignsAgree(benchmark::State& state, const char* a, const char* b)
{
  TString target;
  target = a;
  // The first result is kept here because the next assignment overwrites the target.
  const bool first = std::strcmp(TextOf(target), a) == 0;
  target = b;
  if (!first || std::strcmp(TextOf(target), b) != 0) {
    state.SkipWithError("the assigned text differs from its source");
    return false;
  }
  return true;
}

// Texts whose length the compiler sees (a literal's, folded into the call).
template <class TString> void BM_AssignText(benchmark::State& state)
{
  // SkipWithError only marks the run as failed, so the function has to return by itself.
  if (!AssignsAgree<TString>(state, kTextA, kTextB))
    return;
  TString target;
  for (auto _ : state) {
    target = kTextA;
    benchmark::DoNotOptimize(target);
    target = kTextB;
    benchmark::DoNotOptimize(target);
  }
}

// Texts known only at run time (a name read from a file): both sides measure
// the length first.
template <class TString> void BM_AssignTextUnknownLength(benchmark::State& state)
{
  if (!AssignsAgree<TString>(state, kTextA, kTextB))
    return;
  const char* a = kTextA;
  const char* b = kTextB;
  TString target;
  for (auto _ : state) {
    // Passing the pointers through here each round makes the compiler treat them as unknown, so it
    // cannot work out the lengths beforehand.
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    target = a;
    benchmark::DoNotOptimize(target);
    target = b;
    benchmark::DoNotOptimize(target);
  }
}

int CompareStrings(const CRefString& a, const CRefString& b)
{
  return a.Compare(b);
}
int CompareStrings(const std::string& a, const std::string& b)
{
  return a.compare(b);
}

template <class TString> void BM_Compare(benchmark::State& state)
{
  // a2 is built from the text, not copied from a. The first comparison is decided at index 35,
  // while the second finds no difference in 43 characters.
  const TString a(kTextA), b(kTextB), a2(kTextA);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CompareStrings(a, b));
    benchmark::DoNotOptimize(CompareStrings(a, a2));
  }
}

BENCHMARK_TEMPLATE(BM_Copy, CRefString);
BENCHMARK_TEMPLATE(BM_Copy, std::string);
BENCHMARK_TEMPLATE(BM_Assign, CRefString);
BENCHMARK_TEMPLATE(BM_Assign, std::string);
BENCHMARK_TEMPLATE(BM_AssignText, CRefString);
BENCHMARK_TEMPLATE(BM_AssignText, std::string);
BENCHMARK_TEMPLATE(BM_AssignTextUnknownLength, CRefString);
BENCHMARK_TEMPLATE(BM_AssignTextUnknownLength, std::string);
BENCHMARK_TEMPLATE(BM_Compare, CRefString);
BENCHMARK_TEMPLATE(BM_Compare, std::string);

} // namespace
