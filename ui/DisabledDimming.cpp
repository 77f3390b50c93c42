/*
 * Saves both blitters' alpha on construction, lowers it for a disabled window and writes the saved
 * values back on destruction.
 */
#include "ui/DisabledDimming.h"

#include "graphics/Blitter.h"
#include "graphics/Font.h"

namespace
{
constexpr float kDisabledInterfaceAlpha = 0.4f;
constexpr float kDisabledFontAlpha = 0.6f;
} // namespace

// m_fontAlpha reads m_fontBlitter, so the class must keep declaring the blitter first: members
// initialise in declaration order.
CDisabledDimming::CDisabledDimming(bool enabled, CBlitter& interfaceBlitter, CFont* font)
    : m_interfaceBlitter(interfaceBlitter), m_fontBlitter(font != nullptr ? font->GetFontBlitter() : nullptr),
      m_interfaceAlpha(interfaceBlitter.GetAlpha()),
      m_fontAlpha(m_fontBlitter != nullptr ? m_fontBlitter->GetAlpha() : 1.0f)
{
  if (enabled) {
    return;
  }
  m_interfaceBlitter.SetAlpha(kDisabledInterfaceAlpha);
  if (m_fontBlitter != nullptr) {
    m_fontBlitter->SetAlpha(kDisabledFontAlpha);
  }
}

CDisabledDimming::~CDisabledDimming()
{
  // Runs for enabled windows too, undoing any alpha change made meanwhile.
  m_interfaceBlitter.SetAlpha(m_interfaceAlpha);
  if (m_fontBlitter != nullptr) {
    m_fontBlitter->SetAlpha(m_fontAlpha);
  }
}
