/*
 * Loads user-interface images through LoadTGA, choosing between the caller's load steps and a
 * single step picked from the screen's depth.
 */
#include "graphics/InterfaceFrame.h"

#include "core/PropertyBuilder.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/ScreenDepth.h"

IMPLEMENT_PERSISTENT(CInterfaceFrame, 2.0f, CPersistentFrame)

void CInterfaceFrame::DeclareProperties(CPropertyBuilder<CInterfaceFrame>& p)
{
  p.Byte("Compressed", &CInterfaceFrame::m_compressed, 1);
}

CInterfaceFrame::~CInterfaceFrame() = default;

bool CInterfaceFrame::Load(const char* path, const CFrameLoadSteps* steps, const CPaletteValue* palette)
{
  // Null steps are passed on as they are, even when m_compressed is 0, so the depth conversion
  // needs a caller with steps.
  if (steps == nullptr || m_compressed != 0) {
    return LoadTGA(path, steps, palette, 0);
  }
  // Step 11 converts to the screen depth with dithering, step 10 plainly.
  CFrameLoadSteps own;
  own.AddStep(GetScreenBitDepth() != 8 ? 11 : 10);
  return LoadTGA(path, &own, palette, 0);
}
