#pragma once
// A part's create message cut short at every length: each is refused, builds
// no part and reads no further than the bytes it was given.
//
//   CNetPacket full;
//   part.WriteNetState(full, false);
//   Kit::ExpectEveryCutCreateMessageBuildsNothing<CEntityBase>(full.GetBytes());

#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kit
{
// TPart names the part class: its RegisterNetMessage and GetCreateMessage.
template <class TPart> void ExpectEveryCutCreateMessageBuildsNothing(const std::vector<std::uint8_t>& state)
{
  for (std::size_t length = 0; length < state.size(); ++length) {
    SCOPED_TRACE(length);
    CNetPacket packet;
    TPart::RegisterNetMessage(packet);
    packet.WriteMessageType(&TPart::GetCreateMessage());
    packet.AppendBytes(state.data(), length);
    EXPECT_FALSE(packet.ReadAndDispatch(0));
    EXPECT_EQ(TakeLastCreatedPart(), nullptr);
    EXPECT_LE(packet.GetReadPosition(), packet.GetBytes().size());
  }
}
} // namespace Kit
