#pragma once
// CAmbientSound: a looping sound of a map. A first version: registered and
// kept in the map's list; its properties (sample, emitter part, playing) and
// its update and playing come with the ambient sound work.

#include "core/PersistentObject.h"

class CAmbientSound : public CPersistentObject
{
  DECLARE_PERSISTENT(CAmbientSound)
public:
  bool IsPlaying() const { return m_playing; }
  void SetPlaying(bool playing) { m_playing = playing; }

private:
  bool m_playing = false;
};
