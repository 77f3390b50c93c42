/*
 * Passes a channel's name, field access and default to the unsigned property with the fixed range
 * 0..255.
 */
#include "graphics/ColorChannelProperty.h"

CColorChannelProperty::CColorChannelProperty(const char* name, const CFieldAccess& access, std::uint32_t size,
                                             std::uint32_t flags, std::uint32_t defaultValue)
    : CUnsignedProperty(name, nullptr, access, size, flags, static_cast<std::int32_t>(defaultValue), 0, kChannelMaximum)
{
}
