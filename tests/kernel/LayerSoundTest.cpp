/*
 * Checks how a layer plays a positioned sound: at once on this machine, or, for an entry of the
 * shared sound bank, by a message to each player. The fixture writes small wave files, loads the
 * bank and places the listener. A test then plays a sample at a map point and looks at the sample
 * or at the bytes left in the two packets. Feeding those bytes back through ReadAndDispatch takes
 * the receiving path, which needs a layer that was made audible and bears the name in the message.
 */
#include "kit/sound/SoundTestSupport.h"

#include "graphics/Frame.h"
#include "kernel/Layer.h"
#include "kernel/messages/LayerSoundMessage.h"
#include "net/NetPacket.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// The listener stands at map point (1000, 1000); a 640 x 480 view hears
// sounds within 100 x 320 pixels.
class LayerSounds : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    // A fatal failure here ends SetUp and gtest skips the test body, so no test runs without a
    // started device.
    ASSERT_TRUE(m_started);
    m_backBuffer.Create(640, 480, 16);
    m_layer = std::make_unique<CLayer>(&m_backBuffer);
    m_layer->SetPartialFileName("Base.qop");
    WriteWav("Sounds/Shot.wav", 1, 16, 22050, 22050);
    WriteWav("Sounds/Whistle of Orvane.wav", 1, 16, 22050, 22050);
    WriteWav("Levels/Voice.wav", 1, 16, 22050, 22050);
    // The count covers Shot and the whistle only. Voice lies in another folder, so it stays out of
    // this bank.
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg"), 2);
    // Map y becomes negative z in sound space, so map point (1000, 1000) is given as z = -1000.
    Device().SetListenerPosition(1000.0f, 0.0f, -1000.0f);
    for (CNetPacket& packet : m_packets) {
      packet.RegisterMessage(&CLayerSoundMessage::Get());
    }
  }

  void TearDown() override
  {
    // Goes from the layer to the banks to the base fixture, the reverse of SetUp. The banks are
    // reached through global functions, so entries left in them could carry over into the next
    // test.
    m_layer.reset();
    GetSoundBank().Clear();
    GetLevelSoundBank().Clear();
    CSoundTest::TearDown();
  }

  void SendToBothPlayers() { SetHostToPlayerPackets({&m_packets[0], &m_packets[1]}); }

  static CSoundSample* Shot() { return GetSoundBank().FindSample("Shot.wav"); }

  CFrame m_backBuffer;
  std::unique_ptr<CLayer> m_layer;
  CNetPacket m_packets[2];
};

TEST_F(LayerSounds, ASoundIsHeardWithinAHundredTimesTwoThirdsOfTheSmallerViewSide)
{
  struct SCase {
    float x;
    bool heard;
  };
  // The smaller side is 480, two thirds of it is 320, and a hundred times that is 32000. The last
  // two cases lie one unit on either side of that limit.
  for (const SCase& c : {SCase{1200, true}, SCase{1000 + 31999, true}, SCase{1000 + 32001, false}}) {
    SCOPED_TRACE(c.x);
    CDirectSoundSample* sample = LoadSample("Sounds/Shot.wav"); // of no bank: played here at once
    m_layer->PlaySoundAt(sample, {c.x, 1000}, 1);
    EXPECT_EQ(sample->IsPlaying(), c.heard);
    if (c.heard) {
      EXPECT_EQ(sample->GetPosition(), (SSoundPoint{c.x, 0.0f, -1000.0f}));
      EXPECT_FLOAT_EQ(sample->GetMinDistance(), 320.0f);
      EXPECT_FLOAT_EQ(sample->GetMaxDistance(), 32000.0f);
    }
  }
}

TEST_F(LayerSounds, ModeZeroTakesAFreeChannelModeOneTheEntryItselfOthersNothing)
{
  CDirectSoundSample* sample = LoadSample("Sounds/Shot.wav");
  // The point is well within hearing, so only the unknown mode 5 can keep the sample silent.
  m_layer->PlaySoundAt(sample, {1100, 1000}, 5);
  EXPECT_FALSE(sample->IsPlaying());

  m_layer->PlaySoundAt(sample, {1100, 1000}, 0);
  EXPECT_TRUE(sample->IsPlaying()) << "the entry is its own free channel while silent";
  Device().NextUpdate();
  m_layer->PlaySoundAt(sample, {1200, 1000}, 0);
  ASSERT_NE(sample->GetDuplicate(), nullptr);
  EXPECT_TRUE(sample->GetDuplicate()->IsPlaying()) << "a busy entry hands mode 0 to a duplicate";
  EXPECT_EQ(sample->GetDuplicate()->GetPosition().x, 1200.0f);
  // The duplicate took the new point 1200 while the entry went on playing at its old one.
  EXPECT_EQ(sample->GetPosition().x, 1100.0f);

  m_layer->PlaySoundAt(sample, {1300, 1000}, 1);
  EXPECT_EQ(sample->GetPosition().x, 1300.0f) << "mode 1 moves the playing entry";
}

TEST_F(LayerSounds, ABankSoundGoesToEveryPlayerAndPlaysOnlyWhenReceivedOnTheAudibleLayer)
{
  SendToBothPlayers();
  m_layer->MakeAudible();
  m_layer->PlaySoundAt(Shot(), {1100, 900}, 1);
  EXPECT_FALSE(Shot()->IsPlaying()) << "the host plays it on receipt too";

  // string layer name, int32 sound index, float x, float y, int32 mode
  CNetPacket expected;
  // Registers the same single message as the fixture's packets do, so that the type bytes can be
  // compared.
  expected.RegisterMessage(&CLayerSoundMessage::Get());
  expected.WriteMessageType(&CLayerSoundMessage::Get());
  expected.WriteString("Base");
  expected.WriteInt(static_cast<std::uint32_t>(GetSoundBank().FindIndex("Shot.wav", -1)));
  // Coordinates travel as the raw bits of a float. Copying them with memcpy avoids reading a float
  // through an integer pointer.
  const float point[2] = {1100.0f, 900.0f};
  std::uint32_t bits[2];
  std::memcpy(bits, point, sizeof bits);
  expected.WriteInt(bits[0]);
  expected.WriteInt(bits[1]);
  expected.WriteInt(1);
  EXPECT_EQ(m_packets[0].GetBytes(), expected.GetBytes());
  EXPECT_EQ(m_packets[1].GetBytes(), expected.GetBytes());

  // A layer made since is audible nowhere until made so again.
  CLayer other(&m_backBuffer);
  // The message is well formed, so it reads as true even though no layer is audible to play it.
  EXPECT_TRUE(m_packets[0].ReadAndDispatch(0));
  m_layer->PlaySoundByIndex(GetSoundBank().FindIndex("Shot.wav", -1), {1100, 900}, 1);
  EXPECT_FALSE(Shot()->IsPlaying());
  m_layer->MakeAudible();
  EXPECT_TRUE(m_packets[1].ReadAndDispatch(0));
  EXPECT_TRUE(Shot()->IsPlaying());
  EXPECT_EQ(Shot()->GetPosition(), (SSoundPoint{1100.0f, 0.0f, -900.0f}));
}

TEST_F(LayerSounds, TheExcludedBankEntryIsNeitherPlayedNorSent)
{
  SendToBothPlayers();
  m_layer->MakeAudible();
  CSoundSample* whistle = GetSoundBank().FindSample(CLayer::kExcludedPointSound);
  ASSERT_NE(whistle, nullptr);
  // The sound is placed right at the listener, so distance cannot be what keeps it silent.
  m_layer->PlaySoundAt(whistle, {1000, 1000}, 1);
  EXPECT_FALSE(whistle->IsPlaying());
  EXPECT_TRUE(m_packets[0].GetBytes().empty());
  EXPECT_TRUE(m_packets[1].GetBytes().empty());
}

TEST_F(LayerSounds, ASoundOfAnotherBankPlaysHereAndIsNotSent)
{
  SendToBothPlayers();
  ASSERT_EQ(GetLevelSoundBank().LoadFolder("Levels", ".wav", ".ogg"), 1);
  CSoundSample* voice = GetLevelSoundBank().GetSample(0);
  ASSERT_NE(voice, nullptr);
  // The message holds an index but no bank, so a receiver could not tell this entry 0 from entry 0
  // of the main bank.
  m_layer->PlaySoundAt(voice, {1000, 1000}, 1);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_TRUE(m_packets[0].GetBytes().empty());
}

TEST_F(LayerSounds, DamagedOrForeignMessagesPlayNothing)
{
  m_layer->MakeAudible();
  SendToBothPlayers();
  // Sending leaves Shot silent, so if it plays later, a dispatched message has started it.
  m_layer->PlaySoundAt(Shot(), {1100, 900}, 1);
  const std::vector<std::uint8_t> whole = m_packets[0].GetBytes();
  struct SCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool read;
  };
  std::vector<std::uint8_t> otherLayer = whole;
  otherLayer[3] = 'X'; // "Base" -> "Xase"
  std::vector<std::uint8_t> badIndex = whole;
  badIndex[10] = 0x7F; // a sound index far past the bank
  // The name begins at byte 3, so four bytes keep only its "B". Dropping the last byte leaves
  // three of the mode's four. A cut message reads as false, while a complete one that matches no
  // layer or sound reads as true and is ignored.
  const SCase cases[] = {
      {"cut in the name", {whole.begin(), whole.begin() + 4}, false},
      {"cut in the mode", {whole.begin(), whole.end() - 1}, false},
      {"another layer", otherLayer, true},
      {"no such sound", badIndex, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CNetPacket packet;
    packet.RegisterMessage(&CLayerSoundMessage::Get());
    packet.SetBytes(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(packet.ReadAndDispatch(0), c.read);
    EXPECT_FALSE(Shot()->IsPlaying());
  }
}
} // namespace
