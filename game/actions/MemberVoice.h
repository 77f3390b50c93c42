#pragma once
// The voice responses of squad members: a message naming the member (its
// roster index) and a value, written to the player who has it selected, whose
// team bar plays it.

class CLayerPart;
class CMemberValueReportMessage;

// False, and nothing sent, for a part that is no squad member, one nobody
// has selected, or a player without a packet.
bool SendMemberVoice(const CMemberValueReportMessage& message, CLayerPart* target, int value);
