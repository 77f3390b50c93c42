#pragma once
// A layer that logs every sound a part plays through it, as "<part> <sound
// name>" (the name in the game sound bank).

#include "kit/kernel/KitLayer.h"

#include "kernel/LayerPart.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include <string>
#include <vector>

class CHearingLayer : public CKitLayer
{
public:
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart* part, int = 0) override
  {
    heard.push_back(std::string(part->GetName() != nullptr ? part->GetName() : "?") + " " +
                    GetSoundBank().GetName(sample->GetUserIndex()));
  }
  std::vector<std::string> heard;
};
