/*
 * Drives the behaviour stack of an entity through scripted pushes, pops and updates and compares a
 * shared event log with the expected one. The main test is a table: an entry holds a script, the
 * log it must leave, and the priority, running state and count of the stack afterwards. The
 * behaviours log their begin, update, end and deletion, so order and ownership show up as plain
 * strings. Two further tests cover a push of equal priority onto a running stack and debug drawing
 * before and after the first update.
 */
#include "kit/entities/EntityTestSupport.h"

#include "entities/EntityBehaviorStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using namespace EntityTest;

class BehaviorStack : public EntityModels
{
};

using CStackScript = std::function<void(CEntityAnimated&, CEntityBehaviorStack&)>;

struct SStackCase {
  const char* name;
  CStackScript script;
  std::vector<std::string> log;
  // This and the next two values are read straight after the script and before the closing Clear,
  // so they describe what the script itself left behind.
  int priorityAfter;
  bool runningAfter;
  std::uint32_t countAfter;
};

// With updates at 1, the first Update after Begin already finishes the behaviour; with 2 it is
// still on the stack after one update. The caller owns the result until a stack accepts it.
CLoggingBehavior* Named(const char* name, bool begins = true, int updates = 1)
{
  return new CLoggingBehavior(name, begins, updates);
}

// Pops from inside Begin, while the stack is still in the middle of its own Update.
void PopSelf(CEntityAnimated* entity, CLoggingBehavior*)
{
  entity->GetBehaviorStack().Pop(entity);
}

CLoggingBehavior* PoppingItself(const char* name)
{
  CLoggingBehavior* behavior = Named(name);
  behavior->onBegin = &PopSelf;
  return behavior;
}

TEST_F(BehaviorStack, Cases)
{
  const SStackCase cases[] = {
      {"every priority is taken by an empty stack",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         // A fresh stack per round, since a second push would be judged against the first one's
         // priority. Clear also ends a behaviour that never began, which gives the four pairs of
         // "p end" and "p deleted".
         for (int p = 0; p <= 3; ++p) {
           CEntityBehaviorStack fresh;
           EXPECT_TRUE(fresh.PushAccepted(&e, Named("p"), p));
           EXPECT_EQ(fresh.GetPriority(), p);
           fresh.Clear(&e);
         }
         s.Update(0.1f, &e);
       },
       {"p end", "p deleted", "p end", "p deleted", "p end", "p deleted", "p end", "p deleted"},
       0,
       false,
       0},
      {"below SouldComplete is refused; at or above it replaces everything",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         s.Push(&e, Named("a"), 2);
         s.PushPlain(Named("b"));
         auto* refused = Named("refused");
         EXPECT_FALSE(s.PushAccepted(&e, refused, 1));
         // A refused push leaves ownership with the caller: Push hands the same pointer back, and
         // the script has to delete it.
         EXPECT_EQ(s.Push(&e, refused, 1), refused);
         delete refused;
         // Equal to the stack's priority of 2, so both earlier behaviours go, from the top down: b
         // before a, though neither has begun.
         EXPECT_TRUE(s.PushAccepted(&e, Named("c"), 2));
       },
       {"refused deleted", "b end", "b deleted", "a end", "a deleted"},
       2,
       false,
       1},
      {"MustComplete refuses everything until the stack runs empty",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         s.Push(&e, Named("must"), 3);
         auto* refused = Named("late");
         EXPECT_FALSE(s.PushAccepted(&e, refused, 3));
         delete refused;
         // The first update only begins "must", the second runs and removes it. The priority then
         // falls from 3 to 0, which lets the next push in.
         s.Update(0.1f, &e);
         s.Update(0.1f, &e);
         EXPECT_EQ(s.GetPriority(), 0);
         EXPECT_TRUE(s.PushAccepted(&e, Named("next"), 0));
       },
       {"late deleted", "must begin", "must update", "must end", "must deleted"},
       0,
       false,
       1},
      {"plain pushes run in reverse order, the next begun in the same step",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         s.Push(&e, Named("A"), 2);
         s.PushPlain(Named("B"));
         s.PushPlain(Named("C"));
         // Step 1 begins C; step 2 updates and removes C and begins B; step 3 does the same for B
         // and A; step 4 finishes A. Three one-update behaviours therefore take four steps.
         for (int step = 0; step < 4; ++step) {
           s.Update(0.1f, &e);
         }
       },
       {"C begin", "C update", "C end", "C deleted", "B begin", "B update", "B end", "B deleted", "A begin", "A update",
        "A end", "A deleted"},
       0,
       false,
       0},
      {"a behaviour that pops itself in Begin is deleted after it, and the next begins",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         s.Push(&e, Named("below"), 0);
         s.PushPlain(PoppingItself("instant"));
         s.Update(0.1f, &e);
       },
       {"instant begin", "instant end", "instant deleted", "below begin"},
       0,
       true,
       1},
      {"a lone behaviour that pops itself leaves the stack empty, Idle and running",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         s.Push(&e, PoppingItself("instant"), 2);
         s.Update(0.1f, &e);
         // The pop happened during Begin, so the stack stays running although it is empty. That is
         // why the plain push below gets an update without a Begin.
         EXPECT_TRUE(s.IsRunning());
         s.PushPlain(Named("plain"));
         s.Update(0.1f, &e);
       },
       {"instant begin", "instant end", "instant deleted", "plain update", "plain end", "plain deleted"},
       0,
       false,
       0},
      {"a push onto a running empty stack is begun normally",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         s.Push(&e, PoppingItself("instant"), 0);
         s.Update(0.1f, &e);
         // Unlike a plain push in the same state, Push makes the next update call Begin, so the
         // log stops at "pushed begin".
         s.Push(&e, Named("pushed", true, 2), 0);
         s.Update(0.1f, &e);
       },
       {"instant begin", "instant end", "instant deleted", "pushed begin"},
       0,
       true,
       1},
      {"a behaviour that refuses to begin is dropped and the next tried",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         s.Push(&e, Named("ok", true, 2), 0);
         // A refused Begin is still followed by End and deletion, so End has to cope with a
         // behaviour that did not start.
         s.PushPlain(Named("no", false));
         s.Update(0.1f, &e);
       },
       {"no begin", "no end", "no deleted", "ok begin"},
       0,
       true,
       1},
      {"a plain push on a running stack is updated without Begin",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         s.Push(&e, Named("base", true, 5), 0);
         s.Update(0.1f, &e);
         s.PushPlain(Named("late", true, 2));
         s.Update(0.1f, &e);
       },
       {"base begin", "late update"},
       0,
       true,
       2},
      {"Pop on an empty stack changes nothing",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         s.Pop(&e);
         s.Push(&e, Named("x"), 1);
         s.Pop(&e);
       },
       {"x end", "x deleted"},
       0,
       false,
       0},
      {"Clear ends top first; a held behaviour survives with its holder",
       [](CEntityAnimated& e, CEntityBehaviorStack& s) {
         // Static, because destroying a CLoggingBehavior adds a log entry: a local would append
         // "held deleted" when the script returns. The held flag keeps Clear from deleting this
         // object, which was not made with new.
         static CLoggingBehavior held("held");
         held.SetHeld(true);
         s.Push(&e, Named("bottom"), 0);
         s.PushPlain(&held);
         s.PushPlain(Named("top"));
         s.Clear(&e);
       },
       {"top end", "top deleted", "held end", "bottom end", "bottom deleted"},
       0,
       false,
       0},
  };
  for (const SStackCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CEntityAnimated> entity(NewEntity("e", kCrate));
    CEntityBehaviorStack& stack = entity->GetBehaviorStack();
    // Cleared after the entity is built, so only entries from the script are compared.
    Log().clear();
    c.script(*entity, stack);
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(stack.GetPriority(), c.priorityAfter);
    EXPECT_EQ(stack.IsRunning(), c.runningAfter);
    EXPECT_EQ(stack.GetCount(), c.countAfter);
    // Some scripts leave a behaviour behind, such as "c" or "next". It is removed after the
    // checks, so its end stays out of the compared log.
    stack.Clear(entity.get());
  }
}

// A push of the stack's own priority replaces what runs, except on a
// MustComplete stack, which lets nothing in until it runs empty. A wrongly
// accepted behaviour goes to the stack, so a failure shows as an assertion.
TEST_F(BehaviorStack, APushOfTheSamePriorityReplacesAllButMustComplete)
{
  struct SPriorityCase {
    int priority;
    bool accepted;
  };
  const SPriorityCase cases[] = {{BlockingPriorityIdle, true},
                                 {BlockingPriorityInterruptable, true},
                                 {BlockingPrioritySouldComplete, true},
                                 {BlockingPriorityMustComplete, false}};
  for (const SPriorityCase& c : cases) {
    SCOPED_TRACE(c.priority);
    std::unique_ptr<CEntityAnimated> entity(NewEntity("e", kCrate));
    CEntityBehaviorStack& stack = entity->GetBehaviorStack();
    // Five updates keep "first" on the stack through the Update below, so the second push meets a
    // behaviour that is running.
    CLoggingBehavior* first = Named("first", true, 5);
    ASSERT_TRUE(stack.PushAccepted(entity.get(), first, c.priority));
    stack.Update(0.1f, entity.get());
    // The pointer is released only once the stack has accepted it, so a refused behaviour is still
    // deleted here at the end of the round.
    auto second = std::make_unique<CLoggingBehavior>("second");
    const bool accepted = stack.PushAccepted(entity.get(), second.get(), c.priority);
    CLoggingBehavior* secondPushed = accepted ? second.release() : second.get();
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(stack.GetTop(), c.accepted ? static_cast<CEntityBehavior*>(secondPushed) : first);
    // One in both outcomes: either "second" took the place of "first", or it never got in.
    EXPECT_EQ(stack.GetCount(), 1u);
    EXPECT_EQ(stack.GetPriority(), c.priority);
    stack.Clear(entity.get());
  }
}

TEST_F(BehaviorStack, DrawDebugOnlyWhileRunning)
{
  struct CDrawing : CLoggingBehavior {
    CDrawing() : CLoggingBehavior("d", true, 5) {}
    void DrawDebug(CEntityAnimated*, CFrameInterface*) override { Log().push_back("draw"); }
  };
  std::unique_ptr<CEntityAnimated> entity(NewEntity("e", kCrate));
  CEntityBehaviorStack& stack = entity->GetBehaviorStack();
  stack.Push(entity.get(), new CDrawing(), 0);
  Log().clear();
  stack.DrawDebug(entity.get(), nullptr);
  EXPECT_TRUE(Log().empty());
  stack.Update(0.1f, entity.get());
  stack.DrawDebug(entity.get(), nullptr);
  // Update logs the begin before this, so only the last entry is compared.
  EXPECT_EQ(Log().back(), "draw");
}

} // namespace
