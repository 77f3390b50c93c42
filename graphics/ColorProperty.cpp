/*
 * Moves CColor fields between objects, text and binary files for the property system. Reading goes
 * through CColor::Set, which also refreshes the packed pixel and sets the game palette flag, while
 * writing uses the colour's second channel copy.
 */
#include "graphics/ColorProperty.h"

#include "core/TextObjectFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace
{
// Clamps while the value is still a long, since CColor::Set would wrap 300 to 44.
int ToChannel(long value)
{
  return static_cast<int>(std::clamp<long>(value, 0, 255));
}
} // namespace

CColorProperty::CColorProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                               const CColor* defaultColor)
    : TSetterProperty(name, nullptr, access, size, flags)
{
  if (defaultColor)
    m_default = *defaultColor;
  else
    m_default.Clear();
}

void CColorProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  const CColor& value = sourceDescriptor.FieldAs<CColor>(source);
  // The field is written directly only when CallSetter reports that it did not take the value.
  if (!CallSetter(object, value))
    FieldAs<CColor>(object) = value;
}

void CColorProperty::ConstructField(void* object)
{
  ::new (Field(object)) CColor();
}

void CColorProperty::SetDefault(void* object)
{
  FieldAs<CColor>(object) = m_default;
}

void CColorProperty::ValueToText(void* object, char* buffer)
{
  const CColor& color = FieldAs<CColor>(object);
  std::snprintf(buffer, kValueTextSize, "%d,%d,%d", color.GetCopyRed(), color.GetCopyGreen(), color.GetCopyBlue());
}

void CColorProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  CColor& color = FieldAs<CColor>(object);
  // Numbers missing from a shorter text keep the colour's current channels.
  long channels[3] = {color.GetCopyRed(), color.GetCopyGreen(), color.GetCopyBlue()};
  const char* p = text ? text : "";
  for (long& channel : channels) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    // No digits were consumed, so this channel and those after it stay as they are. "300,20" gives
    // red 255, green 20 and the current blue.
    if (end == p)
      break;
    channel = value;
    p = end;
    if (*p != ',')
      break;
    ++p;
  }
  color.Set(ToChannel(channels[0]), ToChannel(channels[1]), ToChannel(channels[2]), 255);
}

void CColorProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  const CColor& color = FieldAs<CColor>(object);
  file.PutByte(color.GetCopyBlue());
  file.PutByte(color.GetCopyGreen());
  file.PutByte(color.GetCopyRed());
}

bool CColorProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  int8_t blue = 0, green = 0, red = 0;
  // All three bytes are read before the field is touched, so a failed read leaves the colour
  // unchanged.
  if (!file.ReadInt8(blue) || !file.ReadInt8(green) || !file.ReadInt8(red))
    return false;
  // The signed bytes return to 0..255 here: 200 is read as -56 and becomes 200 again.
  FieldAs<CColor>(object).Set(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue), 255);
  return true;
}
