/*
 * Checks how a message gets its type, what it carries and how a part passes it to its AIs. A name
 * becomes an id through a registry that ignores case and gives an unknown name the next id. That
 * registry is shared by the whole run and keeps what each test adds, so ids are compared with one
 * another and not with fixed numbers. A table of rows builds the messages and checks their
 * payloads, and the last tests send messages to parts that hold spy AIs.
 */
#include "kernel/messages/AIMessage.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <gtest/gtest.h>

namespace
{
TEST(MessageTypeRegistryTest, NamesAreFoundWithoutRegardToCaseAndUnknownOnesAppended)
{
  // Both names must be new to the registry when the test runs: the second gets id + 1 only if it
  // is appended straight after the first.
  const std::uint32_t id = CMessageTypeRegistry::GetTypeId("Test Message Alpha");
  EXPECT_EQ(CMessageTypeRegistry::GetTypeId("test message ALPHA"), id);
  const std::uint32_t next = CMessageTypeRegistry::GetTypeId("Test Message Beta");
  EXPECT_EQ(next, id + 1);
  // The registry keeps the spelling it saw first; the lookup in other case did not replace it.
  EXPECT_STREQ(CMessageTypeRegistry::GetTypeName(id), "Test Message Alpha");
  // An id that no name has gives null, so a caller has to check before printing the name.
  EXPECT_EQ(CMessageTypeRegistry::GetTypeName(0xFFFFFFFFu), nullptr);
}

TEST(MessageTypeRegistryTest, TheLayerPartTypesAreRegisteredAtStartUp)
{
  // The ids come from the class and no message is built in this test, so the names must have been
  // registered already.
  EXPECT_STREQ(CMessageTypeRegistry::GetTypeName(CLayerPart::GetAIDoneType()), "AI Done");
  EXPECT_STREQ(CMessageTypeRegistry::GetTypeName(CLayerPart::GetAIBeingDeactivatedType()), "AI Being Deactivated");
}

TEST(AIMessageTest, IsTypeComparesWithTheRegisteredName)
{
  CAIMessage message("Stop Animation");
  // The name is looked up and the ids are compared, which is why the case makes no difference here
  // either.
  EXPECT_TRUE(CAIMessage::IsType(message, "STOP ANIMATION"));
  EXPECT_FALSE(CAIMessage::IsType(message, "Start Animation"));
  // A message starts as not handled, and the flag changes when SetHandled is called.
  EXPECT_FALSE(message.IsHandled());
  message.SetHandled(true);
  EXPECT_TRUE(message.IsHandled());
}
} // namespace

#include "kernel/LayerPartAI.h"
#include "kernel/messages/ActivateAIMessage.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/DeactivateAIMessage.h"
#include "kernel/messages/DoneInvestigatingMessage.h"
#include "kernel/messages/EnablePlayerMessage.h"
#include "kernel/messages/FailedTargetMessage.h"
#include "kernel/messages/ForceStateMessage.h"
#include "kernel/messages/GotoHereMessage.h"
#include "kernel/messages/HitTargetMessage.h"
#include "kernel/messages/InvestigateMessage.h"
#include "kernel/messages/PauseActorMessage.h"
#include "kernel/messages/ProcessDoneMessage.h"
#include "kernel/messages/QueryAITypeMessage.h"
#include "kernel/messages/ReinforcementsRequestMessage.h"
#include "kernel/messages/SelectMessage.h"
#include "kernel/messages/SetStateMessage.h"
#include "kernel/messages/SetStunMessage.h"
#include "kernel/messages/StateDoneMessage.h"
#include "kernel/messages/StunMessage.h"
#include "kernel/messages/WeaponDischargedMessage.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"

#include <functional>
#include <memory>

namespace
{
// Two parts of a layer to put into payloads.
struct SPayloadParts {
  // The parts are owned here, while the messages are given plain pointers to them, so this struct
  // must outlive the messages built from it.
  std::unique_ptr<CLayerPart> first{CKitLayer::MakePart("first", 10.0f, 10.0f)};
  std::unique_ptr<CLayerPart> second{CKitLayer::MakePart("second", 30.0f, 10.0f)};
};

// One row per message type. The builder and the check get the same parts, so a pointer in the
// payload can be compared with the one that was put in.
struct SMessageRow {
  // The name the type is registered under. For most message classes it is the class name itself,
  // but CQueryAITypeMessage goes by "Query AI Type", and rows built with Named have no class of
  // their own.
  const char* name;
  // Builds the message with a payload from the parts; checks that payload.
  std::function<std::unique_ptr<CAIMessage>(SPayloadParts&)> build;
  std::function<void(const CAIMessage&, SPayloadParts&)> check;
};

// The cast also checks that the row built the class it should, which the type id alone does not
// show. The reference points into the caller's message and is valid only as long as that is.
template <class T> const T& MessageAs(const CAIMessage& message)
{
  const auto* typed = dynamic_cast<const T*>(&message);
  EXPECT_NE(typed, nullptr);
  return *typed;
}

// For types that are nothing but a name: a plain CAIMessage whose id comes from the registry.
std::unique_ptr<CAIMessage> Named(const char* name)
{
  return std::make_unique<CAIMessage>(name);
}

// Fills the check of rows that carry nothing, since calling an empty std::function throws.
void NoPayload(const CAIMessage&, SPayloadParts&) {}

// The coordinates differ in size and sign, so a message that swapped them would fail its check.
const SFloatPair kPoint{12.5f, -3.0f};

// The lambdas capture nothing and get the parts as an argument, so the table can be built before
// or without them.
std::vector<SMessageRow> MessageTable()
{
  return {
      {"AI Done", [](SPayloadParts&) { return Named("AI Done"); }, NoPayload},
      {"AI Being Deactivated", [](SPayloadParts&) { return Named("AI Being Deactivated"); }, NoPayload},
      {"Query AI Type",
       [](SPayloadParts&) { return std::make_unique<CQueryAITypeMessage>(CLayerPartAI::GetStaticClassInfo()); },
       [](const CAIMessage& m, SPayloadParts&) {
         EXPECT_EQ(MessageAs<CQueryAITypeMessage>(m).GetClassAsked(), CLayerPartAI::GetStaticClassInfo());
         // A new query has no answer yet: null stays until an AI of the class asked for supplies
         // one.
         EXPECT_EQ(MessageAs<CQueryAITypeMessage>(m).GetAnswer(), nullptr);
       }},
      {"CCanInterruptMessage", [](SPayloadParts&) { return std::make_unique<CCanInterruptMessage>(); },
       [](const CAIMessage& m, SPayloadParts&) { EXPECT_TRUE(MessageAs<CCanInterruptMessage>(m).GetAnswer()); }},
      {"CEnablePlayerMessage", [](SPayloadParts&) { return std::make_unique<CEnablePlayerMessage>(true); },
       [](const CAIMessage& m, SPayloadParts&) { EXPECT_TRUE(MessageAs<CEnablePlayerMessage>(m).IsEnabled()); }},
      {"CStunMessage", [](SPayloadParts& p) { return std::make_unique<CStunMessage>(p.first.get(), 3, true, 2.5f); },
       [](const CAIMessage& m, SPayloadParts& p) {
         // The four arguments have different types or values, so each getter is tied to its own
         // argument.
         const auto& stun = MessageAs<CStunMessage>(m);
         EXPECT_EQ(stun.GetStunner(), p.first.get());
         EXPECT_EQ(stun.GetDamageType(), 3);
         EXPECT_TRUE(stun.ShowsEffect());
         EXPECT_FLOAT_EQ(stun.GetDuration(), 2.5f);
       }},
      {"CSetStunMessage",
       [](SPayloadParts& p) { return std::make_unique<CSetStunMessage>(true, false, 4.0f, p.second.get()); },
       [](const CAIMessage& m, SPayloadParts& p) {
         // The two flags are given opposite values, so a constructor that mixed them up would be
         // noticed. The source is the second part here, unlike in the stun message above.
         const auto& set = MessageAs<CSetStunMessage>(m);
         EXPECT_TRUE(set.ShowsEffect());
         EXPECT_FALSE(set.ShouldStun());
         EXPECT_FLOAT_EQ(set.GetDuration(), 4.0f);
         EXPECT_EQ(set.GetSource(), p.second.get());
       }},
      {"CSelectMessage", [](SPayloadParts&) { return std::make_unique<CSelectMessage>(true, false); },
       [](const CAIMessage& m, SPayloadParts&) {
         // Opposite values again, to tell the two flags apart.
         EXPECT_TRUE(MessageAs<CSelectMessage>(m).IsSelected());
         EXPECT_FALSE(MessageAs<CSelectMessage>(m).GetSecond());
       }},
      {"CProcessDoneMessage", [](SPayloadParts&) { return std::make_unique<CProcessDoneMessage>(); }, NoPayload},
      {"CActivateAIMessage", [](SPayloadParts&) { return std::make_unique<CActivateAIMessage>(); }, NoPayload},
      {"CDeactivateAIMessage", [](SPayloadParts&) { return std::make_unique<CDeactivateAIMessage>(); }, NoPayload},
      {"CGotoHereMessage", [](SPayloadParts&) { return std::make_unique<CGotoHereMessage>(kPoint); },
       [](const CAIMessage& m, SPayloadParts&) {
         EXPECT_FLOAT_EQ(MessageAs<CGotoHereMessage>(m).GetPoint().x, kPoint.x);
         EXPECT_FLOAT_EQ(MessageAs<CGotoHereMessage>(m).GetPoint().y, kPoint.y);
       }},
      {"CInvestigateMessage", [](SPayloadParts&) { return std::make_unique<CInvestigateMessage>(kPoint); },
       [](const CAIMessage& m, SPayloadParts&) {
         EXPECT_FLOAT_EQ(MessageAs<CInvestigateMessage>(m).GetPoint().x, kPoint.x);
         EXPECT_FLOAT_EQ(MessageAs<CInvestigateMessage>(m).GetPoint().y, kPoint.y);
       }},
      {"CDamagedMessage",
       [](SPayloadParts& p) { return std::make_unique<CDamagedMessage>(7.5f, 2, p.first.get(), p.second.get()); },
       [](const CAIMessage& m, SPayloadParts& p) {
         // The source and the attacker are separate fields and get different parts; had both been
         // the same part, an exchange would go unseen.
         const auto& damaged = MessageAs<CDamagedMessage>(m);
         EXPECT_FLOAT_EQ(damaged.GetAmount(), 7.5f);
         EXPECT_EQ(damaged.GetDamageType(), 2);
         EXPECT_EQ(damaged.GetSource(), p.first.get());
         EXPECT_EQ(damaged.GetAttacker(), p.second.get());
       }},
      {"CFailedTargetMessage", [](SPayloadParts& p) { return std::make_unique<CFailedTargetMessage>(p.first.get()); },
       [](const CAIMessage& m, SPayloadParts& p) {
         EXPECT_EQ(MessageAs<CFailedTargetMessage>(m).GetTarget(), p.first.get());
       }},
      {"CDoneInvestigatingMessage", [](SPayloadParts&) { return std::make_unique<CDoneInvestigatingMessage>(); },
       NoPayload},
      {"CReinforcementsRequestMessage",
       [](SPayloadParts& p) { return std::make_unique<CReinforcementsRequestMessage>(p.first.get(), 5); },
       [](const CAIMessage& m, SPayloadParts& p) {
         // The requester and the number travel together, and the number comes back unchanged.
         EXPECT_EQ(MessageAs<CReinforcementsRequestMessage>(m).GetRequester(), p.first.get());
         EXPECT_EQ(MessageAs<CReinforcementsRequestMessage>(m).GetValue(), 5);
       }},
      {"CSetStateMessage", [](SPayloadParts&) { return std::make_unique<CSetStateMessage>(4); },
       [](const CAIMessage& m, SPayloadParts&) { EXPECT_EQ(MessageAs<CSetStateMessage>(m).GetState(), 4); }},
      {"CForceStateMessage", [](SPayloadParts&) { return std::make_unique<CForceStateMessage>(6); },
       [](const CAIMessage& m, SPayloadParts&) { EXPECT_EQ(MessageAs<CForceStateMessage>(m).GetState(), 6); }},
      {"CStateDoneMessage", [](SPayloadParts&) { return std::make_unique<CStateDoneMessage>(); }, NoPayload},
      {"CWeaponDischargedMessage",
       [](SPayloadParts& p) { return std::make_unique<CWeaponDischargedMessage>(p.first.get(), p.second.get()); },
       [](const CAIMessage& m, SPayloadParts& p) {
         // The shooter comes first and the target second; with two parts the order of the
         // arguments is checked too.
         EXPECT_EQ(MessageAs<CWeaponDischargedMessage>(m).GetShooter(), p.first.get());
         EXPECT_EQ(MessageAs<CWeaponDischargedMessage>(m).GetTarget(), p.second.get());
       }},
      {"CHitTargetMessage", [](SPayloadParts& p) { return std::make_unique<CHitTargetMessage>(p.second.get()); },
       [](const CAIMessage& m, SPayloadParts& p) {
         EXPECT_EQ(MessageAs<CHitTargetMessage>(m).GetPartHit(), p.second.get());
       }},
      {"CPauseActorMessage", [](SPayloadParts&) { return std::make_unique<CPauseActorMessage>(true); },
       [](const CAIMessage& m, SPayloadParts&) { EXPECT_TRUE(MessageAs<CPauseActorMessage>(m).ShouldPause()); }},
      {"Toggle Door", [](SPayloadParts&) { return Named("Toggle Door"); }, NoPayload},
      {"Open Door", [](SPayloadParts&) { return Named("Open Door"); }, NoPayload},
      {"Close Door", [](SPayloadParts&) { return Named("Close Door"); }, NoPayload},
      {"Lock Door", [](SPayloadParts&) { return Named("Lock Door"); }, NoPayload},
      {"Unlock Door", [](SPayloadParts&) { return Named("Unlock Door"); }, NoPayload},
      {"Particle System On", [](SPayloadParts&) { return Named("Particle System On"); }, NoPayload},
      {"Particle System Off", [](SPayloadParts&) { return Named("Particle System Off"); }, NoPayload},
      {"Start Animation", [](SPayloadParts&) { return Named("Start Animation"); }, NoPayload},
      {"Stop Animation", [](SPayloadParts&) { return Named("Stop Animation"); }, NoPayload},
      {"Use Switch", [](SPayloadParts&) { return Named("Use Switch"); }, NoPayload},
      {"Is Upper Body Present", [](SPayloadParts&) { return Named("Is Upper Body Present"); }, NoPayload},
  };
}

TEST(AIMessageTable, EveryTypeIsBuiltUnderItsNameWithItsPayloadAndNotHandled)
{
  // Declared outside the loop, so the parts are destroyed after every message that points to them.
  SPayloadParts parts;
  std::vector<std::uint32_t> ids;
  for (const SMessageRow& row : MessageTable()) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<CAIMessage> message = row.build(parts);
    // Stops the test on a null message, since the lines below use it.
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(CAIMessage::IsType(*message, row.name));
    // Asking for an unknown name would add it and return a new id, so a message registered under
    // any other name fails here instead of matching by accident.
    EXPECT_EQ(message->GetType(), CMessageTypeRegistry::GetTypeId(row.name));
    EXPECT_FALSE(message->IsHandled());
    row.check(*message, parts);
    // Compares with the ids of all earlier rows. The message's own id is added only after the
    // loop, so it is not compared with itself.
    for (std::uint32_t id : ids) {
      EXPECT_NE(id, message->GetType()) << "every type has its own id";
    }
    ids.push_back(message->GetType());
  }
}

TEST(AIMessageTable, NamesCompareWithoutRegardToCase)
{
  CAIMessage lower("ai done");
  CAIMessage proper("AI Done");
  EXPECT_EQ(lower.GetType(), proper.GetType());
  // Even the message made with the lower-case name has the id that CLayerPart holds, so senders
  // may spell the name in any case.
  EXPECT_EQ(lower.GetType(), CLayerPart::GetAIDoneType());
}

TEST(AIMessageTable, ANameFirstSeenInContentTakesTheNextIdAndMatchesLaterMessages)
{
  // Registers a name of its own just to learn the last id in use. The next unknown name must then
  // get that id plus one, which holds only while both names are new to the run.
  const std::uint32_t before = CMessageTypeRegistry::GetTypeId("Registry Probe Before Content");
  CAIMessage fromContent("Raise The Drawbridge Of The Test Castle");
  EXPECT_EQ(fromContent.GetType(), before + 1);
  // By now the name is known, so another spelling finds the same id and adds nothing.
  CAIMessage later("RAISE the drawbridge of the test castle");
  EXPECT_EQ(later.GetType(), fromContent.GetType());
  EXPECT_TRUE(CAIMessage::IsType(later, "Raise The Drawbridge Of The Test Castle"));
}

TEST(AIMessageTable, APartOffersAMessageToEveryAIEvenAfterOneHandledIt)
{
  std::unique_ptr<CLayerPart> part(CKitLayer::MakePart("part", 10.0f, 10.0f));
  // The plain pointers are kept to look at the spies afterwards; the test does not delete them, as
  // they are handed to the part below.
  auto* first = new CMessageSpyAI("Open Door");
  auto* second = new CMessageSpyAI("Open Door");
  part->AddAI(first);
  part->AddAI(second);
  CAIMessage open("Open Door");
  // Both spies are made to handle "Open Door". Each one holding a single message shows that the
  // part goes on after the first has handled it, and does not offer the message twice.
  EXPECT_TRUE(part->HandleMessage(open));
  EXPECT_EQ(first->messages.size(), 1u);
  EXPECT_EQ(second->messages.size(), 1u);
  CAIMessage unknown("Nobody Handles This");
  // With no AI to handle it, the result and the message's own flag agree on false.
  EXPECT_FALSE(part->HandleMessage(unknown));
  EXPECT_FALSE(unknown.IsHandled());
}

TEST(AIMessageTable, AQueryForAClassNoAIDerivesFromFindsNothing)
{
  // The spy is given no message name, and the query asks for a class it does not derive from, so
  // nobody can answer.
  std::unique_ptr<CLayerPart> part(CKitLayer::MakePart("part", 10.0f, 10.0f));
  part->AddAI(new CMessageSpyAI());
  CQueryAITypeMessage query(CFreeRangePoly::GetStaticClassInfo());
  // A query that finds nothing looks like an unhandled message: false is returned, the answer
  // stays null and the flag stays clear.
  EXPECT_FALSE(part->HandleMessage(query));
  EXPECT_EQ(query.GetAnswer(), nullptr);
  EXPECT_FALSE(query.IsHandled());
}
} // namespace
