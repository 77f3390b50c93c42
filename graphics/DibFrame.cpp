#include "graphics/DibFrame.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CDIBFrame, 1.0f, CPersistentFrame)

void CDIBFrame::DeclareProperties(CPropertyBuilder<CDIBFrame>&) {}

CDIBFrame::~CDIBFrame()
{
  // The pixels are the bitmap's; the row table is the frame's own, which
  // DetachPixels only forgets.
  delete[] const_cast<std::uint32_t*>(GetRowOffsets());
  DetachPixels();
  if (m_release != nullptr) {
    if (m_bitmap != nullptr) {
      m_release(m_bitmap);
    }
    if (m_companion != nullptr) {
      m_release(m_companion);
    }
  }
}

void CDIBFrame::AttachObjects(void* bitmap, void* companion, ReleaseFunction release)
{
  m_bitmap = bitmap;
  m_companion = companion;
  m_release = release;
}
