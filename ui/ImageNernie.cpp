/*
 * Stores its picture as an index into the interface frame table, kept as the "Image" property, and
 * looks the frame up at every draw.
 */
#include "ui/ImageNernie.h"

#include "core/PropertyBuilder.h"
#include "graphics/InterfaceFrameTable.h"
#include "ui/WindowResources.h"

IMPLEMENT_PERSISTENT(CImageNernie, 1.0f, CNernie)

void CImageNernie::DeclareProperties(CPropertyBuilder<CImageNernie>& p)
{
  p.AddDescriptor(MakeTableChoice("Image", CFieldAccess::Of(&CImageNernie::m_image), &GetImageList));
}

CImageNernie::CImageNernie()
{
  ResetProperties();
}

CNamedList* CImageNernie::GetImageList()
{
  return &GetInterfaceFrameTable();
}

CFrame* CImageNernie::GetImage() const
{
  CFrameTable& pictures = GetInterfaceFrameTable();
  // Fetched anew on each call, so no frame pointer is held between draws.
  return pictures.GetFrame(m_image);
}

void CImageNernie::Draw(CFrameInterface* frame)
{
  DrawAtPosition(frame, GetImage(), &GetWindowResources().GetInterfaceBlitter());
}
