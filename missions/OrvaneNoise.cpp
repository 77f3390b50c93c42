/*
 * Draws the noise points while the listening state is nonzero.
 */
#include "missions/OrvaneNoise.h"

void COrvaneNoise::UpdateListeningDisplay(CFrameInterface* frame) const
{
  if (m_listeningState != 0) {
    DrawNoiseDebugPoints(frame);
  }
}
