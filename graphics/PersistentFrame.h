#pragma once
// The frame classes as content names them. A frame description ("Arrow.TXT"
// beside a frame table's images) begins with its class name like any other
// object file: "CFrame", or a frame class with properties of its own. The
// drawing surface CFrame stays a plain class (loaders make frames by the
// thousand and none of them needs a class info); CPersistentFrame is a CFrame
// that is also a persistent object, registered under the name "CFrame", and
// frame classes that content can name derive from it.
//
// Registered: "CFrameInterface" (abstract, version 1.0, no base, no
// properties) and "CFrame" (version 1.0, base "CFrameInterface", no
// properties).

#include "core/PersistentObject.h"
#include "graphics/Frame.h"

class CPersistentFrameInterface : public CPersistentObject
{
  DECLARE_PERSISTENT(CPersistentFrameInterface)
};

class CPersistentFrame : public CPersistentFrameInterface, public CFrame
{
  DECLARE_PERSISTENT(CPersistentFrame)
public:
  // The frame part of a persistent object; null when it is not a frame.
  static CFrame* FrameOf(CPersistentObject* object);
};
