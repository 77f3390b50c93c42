#include "graphics/Polygon2D.h"

#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr char kPolygonTag[] = "POLY2D";
// More points than this in one polygon is damage.
constexpr std::uint32_t kMaxPolygonPoints = 4096;

} // namespace

void CPolygon2D::GetBoundsAt(const SFloatPair& offset, CRect& out) const
{
  if (m_points.empty()) {
    const int x = static_cast<int>(std::lround(offset.x));
    const int y = static_cast<int>(std::lround(offset.y));
    out = CRect(x, y, x, y);
    return;
  }
  float left = m_points[0].x, right = left, top = m_points[0].y, bottom = top;
  for (const SFloatPair& point : m_points) {
    left = std::min(left, point.x);
    right = std::max(right, point.x);
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
  }
  const auto round = [](float value) { return static_cast<int>(std::lround(std::clamp(value, -1.0e9f, 1.0e9f))); };
  out = CRect(round(left + offset.x), round(top + offset.y), round(right + offset.x), round(bottom + offset.y));
}

CPolygonProperty::CPolygonProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags)
    : CProperty(name, nullptr, access, size, flags)
{
}

void CPolygonProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  FieldAs<CPolygon2D>(object) = sourceDescriptor.FieldAs<CPolygon2D>(source);
}

void CPolygonProperty::SetDefault(void* object)
{
  FieldAs<CPolygon2D>(object).Points().clear();
}

void CPolygonProperty::ValueToText(void* object, char* buffer)
{
  buffer[0] = '\0';
  std::size_t used = 0;
  for (const SFloatPair& point : FieldAs<CPolygon2D>(object).Points()) {
    const int written = std::snprintf(buffer + used, kValueTextSize - used, "%s%f, %f", used != 0 ? ", " : "",
                                      static_cast<double>(point.x), static_cast<double>(point.y));
    if (written < 0 || used + static_cast<std::size_t>(written) >= kValueTextSize) {
      break;
    }
    used += static_cast<std::size_t>(written);
  }
}

void CPolygonProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  std::vector<SFloatPair>& points = FieldAs<CPolygon2D>(object).Points();
  points.clear();
  const char* cursor = text != nullptr ? text : "";
  while (*cursor != '\0' && points.size() < kMaxPolygonPoints) {
    char* end = nullptr;
    const float x = std::strtof(cursor, &end);
    if (end == cursor) {
      break;
    }
    cursor = end;
    while (*cursor == ',' || *cursor == ' ' || *cursor == '\t') {
      ++cursor;
    }
    const float y = std::strtof(cursor, &end);
    if (end == cursor) {
      break;
    }
    points.push_back(SFloatPair{x, y});
    cursor = end;
    while (*cursor == ',' || *cursor == ' ' || *cursor == '\t') {
      ++cursor;
    }
  }
}

void CPolygonProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  const std::vector<SFloatPair>& points = FieldAs<CPolygon2D>(object).Points();
  file.WriteCountedString(kPolygonTag);
  file.WriteInt32(static_cast<std::int32_t>(points.size()));
  for (const SFloatPair& point : points) {
    WriteFloat32(file, point.x);
    WriteFloat32(file, point.y);
  }
}

bool CPolygonProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  char tag[16];
  std::int32_t count = 0;
  if (!file.ReadCountedString(tag, sizeof tag) || std::strcmp(tag, kPolygonTag) != 0 || !file.ReadInt32(count) ||
      count < 0 || static_cast<std::uint32_t>(count) > kMaxPolygonPoints) {
    return false;
  }
  std::vector<SFloatPair>& points = FieldAs<CPolygon2D>(object).Points();
  points.assign(static_cast<std::size_t>(count), SFloatPair{0, 0});
  for (SFloatPair& point : points) {
    if (!ReadFloat32(file, point.x) || !ReadFloat32(file, point.y)) {
      points.clear();
      return false;
    }
  }
  return true;
}
