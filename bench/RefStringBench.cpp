// CRefString copy, assignment and comparison beside std::string doing the same.

#include <benchmark/benchmark.h>

#include <string>

#include "core/RefString.h"

namespace
{

const char* const kTextA = "Sequences/Characters/Engineer/Walk/Left.seq";
const char* const kTextB = "Sequences/Characters/Engineer/Walk/Right.seq";

template <class TString> void BM_Copy(benchmark::State& state)
{
  const TString source(kTextA);
  for (auto _ : state) {
    TString copy(source);
    benchmark::DoNotOptimize(copy);
  }
}

template <class TString> void BM_Assign(benchmark::State& state)
{
  const TString a(kTextA), b(kTextB);
  TString target;
  for (auto _ : state) {
    target = a;
    benchmark::DoNotOptimize(target);
    target = b;
    benchmark::DoNotOptimize(target);
  }
}

template <class TString> void BM_AssignText(benchmark::State& state)
{
  TString target;
  for (auto _ : state) {
    target = kTextA;
    benchmark::DoNotOptimize(target);
    target = kTextB;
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
BENCHMARK_TEMPLATE(BM_Compare, CRefString);
BENCHMARK_TEMPLATE(BM_Compare, std::string);

} // namespace
