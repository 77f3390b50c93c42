#pragma once
// The frame class of user-interface images (buttons, panels, window art).
// "Compressed" (default 1) keeps the image in the form the caller's load
// steps give it; 0 converts it to the screen's depth instead, dithered
// unless the screen is 8-bit, whatever steps the caller passes.
//
// Registered as "CInterfaceFrame", version 2.0, base "CFrame", with the one
// property "Compressed" (a byte), so that a frame description can set it.

#include "graphics/PersistentFrame.h"

#include <cstdint>

class CFrameLoadSteps;
class CPaletteValue;

class CInterfaceFrame : public CPersistentFrame
{
  DECLARE_PERSISTENT(CInterfaceFrame)
public:
  CInterfaceFrame() = default;
  ~CInterfaceFrame() override;

  virtual bool Load(const char* path, const CFrameLoadSteps* steps, const CPaletteValue* palette);

  std::uint8_t GetCompressed() const { return m_compressed; }
  void SetCompressed(std::uint8_t compressed) { m_compressed = compressed; }

private:
  std::uint8_t m_compressed = 1; // "Compressed"
};
