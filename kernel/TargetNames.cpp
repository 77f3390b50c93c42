#include "kernel/TargetNames.h"

#include "core/GameApplication.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "kernel/ActionReport.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/SortList2D.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
enum class EKeyword { None, Touching, Trigger, Instigator };

// A piece counts as a keyword when it is the keyword or a leading part of it.
bool IsKeyword(const char* piece, std::uint32_t length, const char* keyword)
{
  return length > 0 && length <= std::strlen(keyword) && CompareNoCaseN(piece, keyword, length) == 0;
}

EKeyword FindKeyword(const char* piece, std::uint32_t length)
{
  if (IsKeyword(piece, length, "$touching")) {
    return EKeyword::Touching;
  }
  if (IsKeyword(piece, length, "$trigger")) {
    return EKeyword::Trigger;
  }
  if (IsKeyword(piece, length, "$instigator")) {
    return EKeyword::Instigator;
  }
  return EKeyword::None;
}

// Adds one part under a fresh stamp: the stamp of the last grid scan is also
// on parts it visited without listing them.
void AddPart(CObjectPointerList& result, CLayerPart* part)
{
  if (part != nullptr) {
    NextQueryStamp(&result);
    result.AddIfBelowLimit(part);
  }
}

// The parts whose shape meets the trigger part's shape.
void CollectTouching(CLayer* layer, CLayerPart* triggerPart, CObjectPointerList& result)
{
  result.Reset();
  NextQueryStamp(&result);
  CRect bounds;
  const CPolygon2D* shape = triggerPart->GetShape();
  if (layer == nullptr || shape == nullptr || !triggerPart->GetBounds(bounds, ShapeKindShape, 0)) {
    return;
  }
  CTempList candidates;
  BorrowTempList(candidates);
  layer->QueryParts(*candidates, &bounds, ShapeKindShape, 0, 0, 0);
  // Stamped after the query, so that its candidates count as not yet listed.
  NextQueryStamp(&result);
  for (std::uint32_t i = 0; i < candidates->GetCount(); ++i) {
    auto* candidate = candidates->GetPartAs<CLayerPart>(i);
    const CPolygon2D* candidateShape = candidate->GetShape();
    if (candidate == triggerPart || candidateShape == nullptr) {
      continue;
    }
    // Each shape is placed at its own shape origin: a polygon held in map
    // coordinates has its origin at 0, and placing it at its position
    // (its centre) would move it off its place.
    SFloatPair origin;
    candidate->GetShapeOrigin(origin);
    if (triggerPart->TestShapeHit(*candidateShape, origin)) {
      result.AddIfBelowLimit(candidate);
    }
  }
}

void ReportRangeProblem(const char* problem, const char* name, std::uint32_t length)
{
  SendDebugMessage(problem);
  const std::string text(name, length);
  SendDebugMessage(text.c_str());
}

// Names left to the ranges of one resolution: a range may name another range
// through its suffix, and the bound holds for all of them together.
std::int64_t g_rangeNamesLeft = kMaximumRangeNames;
int g_rangeDepth = 0;

struct SRangeScope {
  SRangeScope()
  {
    if (g_rangeDepth++ == 0) {
      g_rangeNamesLeft = kMaximumRangeNames;
    }
  }
  ~SRangeScope() { --g_rangeDepth; }
  SRangeScope(const SRangeScope&) = delete;
  SRangeScope& operator=(const SRangeScope&) = delete;
};

// A decimal integer of the digits between start and end (a sign allowed);
// false when there is none or it does not fit.
bool ReadRangeNumber(const char* start, const char* end, std::int64_t& value)
{
  const std::string digits(start, end);
  if (digits.empty()) {
    return false;
  }
  char* stop = nullptr;
  value = std::strtoll(digits.c_str(), &stop, 10);
  return stop != digits.c_str() && value > -1000000000LL && value < 1000000000LL;
}
} // namespace

void CollectTargets(CLayer* layer, const char* text, CLayerPart* triggerPart, CLayerPart* instigator,
                    CObjectPointerList& result)
{
  result.Reset();
  NextQueryStamp(&result);
  if (text == nullptr) {
    return;
  }
  const char* piece = text;
  for (;;) {
    const char* comma = std::strchr(piece, ',');
    const char* end = comma != nullptr ? comma : piece + std::strlen(piece);
    ResolveTargetName(layer, piece, static_cast<std::uint32_t>(end - piece), triggerPart, instigator, result);
    if (comma == nullptr) {
      return;
    }
    piece = comma + 1;
    while (*piece == ' ') {
      ++piece;
    }
  }
}

void ResolveTargetName(CLayer* layer, const char* name, std::uint32_t length, CLayerPart* triggerPart,
                       CLayerPart* instigator, CObjectPointerList& result)
{
  if (name == nullptr || length == 0) {
    return;
  }
  switch (FindKeyword(name, length)) {
  case EKeyword::Touching:
    if (triggerPart != nullptr) {
      CollectTouching(layer, triggerPart, result);
    }
    return;
  case EKeyword::Trigger:
    AddPart(result, triggerPart);
    return;
  case EKeyword::Instigator:
    AddPart(result, instigator);
    return;
  case EKeyword::None:
    break;
  }
  if (std::memchr(name, '#', length) != nullptr) {
    ExpandTargetNameRange(layer, name, length, result);
    return;
  }
  if (layer != nullptr && layer->GetGrid() != nullptr) {
    layer->GetGrid()->FindByNameEx(result, name, length, 0, 0, 0, false);
  }
}

void ExpandTargetNameRange(CLayer* layer, const char* name, std::uint32_t length, CObjectPointerList& result)
{
  const SRangeScope scope;
  const char* end = name + length;
  const auto* open = static_cast<const char*>(std::memchr(name, '#', length));
  const auto* dash = open != nullptr ? static_cast<const char*>(std::memchr(open + 1, '-', end - open - 1)) : nullptr;
  const auto* close = dash != nullptr ? static_cast<const char*>(std::memchr(dash + 1, '#', end - dash - 1)) : nullptr;
  std::int64_t first = 0;
  std::int64_t last = 0;
  if (close == nullptr || !ReadRangeNumber(open + 1, dash, first) || !ReadRangeNumber(dash + 1, close, last) ||
      first == last) {
    ReportRangeProblem("There is a problem with the number range target name", name, length);
    return;
  }
  const std::int64_t count = (first < last ? last - first : first - last) + 1;
  if (count > g_rangeNamesLeft) {
    ReportRangeProblem("The number range target name names too many parts", name, length);
    return;
  }
  g_rangeNamesLeft -= count;
  const int prefixLength = static_cast<int>(open - name);
  const int suffixLength = static_cast<int>(end - close - 1);
  std::string generated(static_cast<std::size_t>(prefixLength + suffixLength) + 24, '\0');
  const std::int64_t step = first < last ? 1 : -1;
  for (std::int64_t n = first;; n += step) {
    const int written = std::snprintf(generated.data(), generated.size(), "%.*s%lld%.*s", prefixLength, name,
                                      static_cast<long long>(n), suffixLength, close + 1);
    ResolveTargetName(layer, generated.data(), static_cast<std::uint32_t>(written), nullptr, nullptr, result);
    if (n == last) {
      break;
    }
  }
}

CLayerPart* FindSingleTarget(CLayer* layer, const char* text, CLayerPart* triggerPart, CLayerPart* instigator,
                             CLayerPartAI* triggerAI, CAction* action, bool showErrors, const CClassInfo* requiredClass)
{
  if (text == nullptr || text[0] == '\0') {
    ReportActionError("No LayerPart name specified for action", text, nullptr, triggerPart, triggerAI, action,
                      showErrors);
    return nullptr;
  }
  CTempList targets;
  BorrowTempList(targets);
  CollectTargets(layer, text, triggerPart, instigator, *targets);
  if (targets->GetCount() == 0) {
    ReportActionError("Could not find specified LayerPart", text, nullptr, triggerPart, triggerAI, action, showErrors);
    return nullptr;
  }
  if (targets->GetCount() > 1) {
    ReportActionError("Multiple entities match name when only one is allowed", text, nullptr, triggerPart, triggerAI,
                      action, showErrors);
    return nullptr;
  }
  auto* target = targets->GetPartAs<CLayerPart>(0);
  if (requiredClass != nullptr && !target->IsKindOf(requiredClass)) {
    ReportActionError("Found a layerpart of the wrong type (class)", text, target, triggerPart, triggerAI, action,
                      showErrors);
    return nullptr;
  }
  return target;
}
