#pragma once
// COrvaneFrame: a picture that also describes a character: the entries of
// the "Character Portraits" table are such frames, and the roster reads a
// character's gender, race, head icon and models from its portrait.
//
// The frame and its table live here because the roster below the game reads
// them. The lists it names ("Character Gender", "Character Races",
// "Character Icons") are filled by the game's preload; until then its
// enumerations write an empty name, which reads back as entry 0.

#include "graphics/FrameTable.h"
#include "graphics/PersistentFrame.h"

#include <cstdint>

class COrvaneFrame : public CPersistentFrame
{
  DECLARE_PERSISTENT(COrvaneFrame)
public:
  bool IsUsableForNewCharacters() const { return m_usableForNewCharacters != 0; }
  int GetGender() const { return m_gender; }
  int GetRace() const { return m_race; }
  int GetBodyModel() const { return m_bodyModel; }
  int GetHeadModel() const { return m_headModel; }
  int GetHeadIcon() const { return m_headIcon; }

private:
  std::uint8_t m_usableForNewCharacters = 1;
  std::int32_t m_gender = 0;
  std::int32_t m_race = 0;
  std::int32_t m_bodyModel = 0;
  std::int32_t m_headModel = 0;
  std::int32_t m_headIcon = 0;
};

// The list registered under the title, or an empty list while none is: the
// character lists are filled by the game's preload.
CNamedList* FindCharacterList(const char* title);

// The "Character Portraits" table (folder "Character/Character Portraits"):
// entries without a description of their own are COrvaneFrames.
CFrameTable& GetCharacterPortraitTable();
// Fills it from its folder; answers the entry count.
int LoadCharacterPortraitTable();
