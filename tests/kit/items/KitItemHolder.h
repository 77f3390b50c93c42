#pragma once
// A plain part that holds an inventory, as characters do, on a plain layer
// that logs every sound a part plays through it: enough to test the game's
// items without the entities above them.

#include "graphics/Polygon2D.h"
#include "items/Inventory.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An 8 x 8 square centred where asked, carrying its own inventory.
class CKitItemHolderPart : public CFreeRangePoly
{
public:
  CKitItemHolderPart(const char* name, float x, float y)
  {
    ResetProperties();
    CPolygon2D square;
    square.InsertPoint(x - 4.0f, y - 4.0f, -1);
    square.InsertPoint(x + 4.0f, y - 4.0f, -1);
    square.InsertPoint(x + 4.0f, y + 4.0f, -1);
    square.InsertPoint(x - 4.0f, y + 4.0f, -1);
    square.Close();
    SetPolygon(square);
    SetName(name);
  }
  CInventory* GetInventory() override { return &inventory; }
  CInventory inventory;
};

// A 512 x 512 layer that logs the sounds its parts play, as "<part> <sound
// name>" (the name in the game sound bank).
class CKitItemHearingLayer : public CLayer
{
public:
  CKitItemHearingLayer()
  {
    GetRecord().SetSize(512, 512);
    EXPECT_TRUE(GetRecord().GetParts().SetSize(512, 512));
  }
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart* part, int = 0) override
  {
    heard.push_back(std::string(part->GetName() != nullptr ? part->GetName() : "?") + " " +
                    (sample != nullptr ? GetSoundBank().GetName(sample->GetUserIndex()) : "nothing"));
  }
  std::vector<std::string> heard;
};
