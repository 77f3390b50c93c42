#pragma once
// CImageNernie: a decoration that shows one interface picture, whole, at its
// position.

#include "ui/Nernie.h"

#include <cstdint>

class CFrame;

class CImageNernie : public CNernie
{
  DECLARE_PERSISTENT(CImageNernie)
public:
  CImageNernie();
  void Draw(CFrameInterface* frame) override;

  // The interface frame table as the list of the "Image" choices.
  static CNamedList* GetImageList();
  // The picture; null while it loads or when the table is empty.
  CFrame* GetImage() const;

private:
  std::int32_t m_image = 0;
};
