#pragma once
// A frame whose pixels belong to a bitmap object of the display system (and
// a companion object), not to the frame. Whoever attaches the objects gives
// the function that releases them; the frame's own clean-up never frees the
// pixels, and the destructor releases each object that is set.
//
// Registered as "CDIBFrame", version 1.0, base "CFrame", no properties.

#include "graphics/PersistentFrame.h"

class CDIBFrame : public CPersistentFrame
{
  DECLARE_PERSISTENT(CDIBFrame)
public:
  using ReleaseFunction = void (*)(void* object);

  CDIBFrame() = default;
  ~CDIBFrame() override;

  // Takes the two objects (either may be null) and their release function.
  void AttachObjects(void* bitmap, void* companion, ReleaseFunction release);
  void* GetBitmap() const { return m_bitmap; }
  void* GetCompanion() const { return m_companion; }

private:
  void* m_bitmap = nullptr;
  void* m_companion = nullptr;
  ReleaseFunction m_release = nullptr;
};
