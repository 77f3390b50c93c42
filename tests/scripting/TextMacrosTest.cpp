// Text macros of scanner texts: names of the trigger part and instigator,
// the trigger part's items as a list, key bindings and mouse buttons, blocks
// in braces, and texts that end inside a macro or a block.

#include "kit/graphics/ModelTestSupport.h"
#include "kit/world/KitGame.h"

#include "core/KeyboardState.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityWalking.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "platform/KeyCodes.h"
#include "scripting/dialog/TextMacros.h"
#include "ui/ControlMapper.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace
{

// Item definitions, by entry (sorted by name): "Apple", "Bolt", "Cell" and
// "Dud", whose printable name is empty.
constexpr int kApple = 0;
constexpr int kBolt = 1;
constexpr int kCell = 2;
constexpr int kDud = 3;

// The kit's game whose left mouse button means what a test says.
class CMacroGame : public CKitGame
{
public:
  // Only the left button, number 0, is remapped; each other button keeps its own number.
  int MapMouseButton(int button) override { return button == 0 ? leftButton : button; }
  int leftButton = 0;
};

// The base class comes first in set-up and last in tear-down, because the models and definitions
// here are written as files through it. The guard and the crate refer to their models by table
// index, and items refer to their definitions by entry number, so both tables must be filled
// before a test runs.
class TextMacros : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    WriteModel("Guard", "security guard");
    WriteModel("Crate", "supply crate");
    // The order gives "Guard" index 1 and "Crate" index 2, the numbers passed to NewPart below. A
    // model added in front would shift both.
    ModelTest::SetModelTable({"Guard", "Crate"});
    WriteDefinition("Apple", "\tPrintable Item Name=an apple\n");
    WriteDefinition("Bolt", "\tPrintable Item Name=a bolt\n");
    WriteDefinition("Cell", "\tPrintable Item Name=a power cell\n");
    WriteDefinition("Dud", "\tPrintable Item Name=\n");
    // The constants kApple to kDud hold only while the table has exactly these four entries in
    // name order. A new definition has to be counted here, and the constants renumbered if it
    // sorts before another.
    ASSERT_EQ(LoadInventoryDefinitions(), 4);
    m_guard.reset(NewPart<CEntityWalking>("Hendricks", 1));
    m_crate.reset(NewPart<CEntityAnimated>("Crate 7", 2));
  }

  void TearDown() override
  {
    // The parts go before the model table is emptied, since they name their models by index into
    // it.
    m_guard.reset();
    m_crate.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  static void WriteModel(const char* name, const char* printable)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
    model.SetPropertyFromText("Printable Name", printable, nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // Object files end their lines with CR LF.
  void WriteDefinition(const std::string& name, const std::string& body)
  {
    // The callers write plain line feeds, and the loop turns each one into CR LF.
    std::string text = "CInventoryItemDefinition\n{\n" + body + "}\n";
    // After the insertion the line feed sits at at + 1, so the search goes on at at + 2. In "a\nb"
    // it is found at 1, moves to 2, and the next search starts at 3. Starting at at + 1 would find
    // the same line feed again and never end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
      text.insert(at, "\r");
    }
    WriteFile("Inventory/Item Definitions/" + name + ".txt", text);
  }

  // The caller owns the part returned. The reset comes first so that the defaults cannot replace
  // the name and the model set after it.
  template <class T> static T* NewPart(const char* name, int model)
  {
    auto* part = new T();
    part->ResetProperties();
    part->SetName(name);
    part->SetModel(model);
    return part;
  }

  // Adds to what the guard already carries, in the order given. A test that needs an exact list
  // must empty the inventory first.
  void GiveItems(std::initializer_list<int> definitions)
  {
    for (int definition : definitions) {
      auto* item = new CInventoryItem();
      item->ResetProperties();
      item->SetDefinitionIndex(definition);
      m_guard->GetInventory()->AddItem(item);
    }
  }

  std::string Expand(const char* text, CLayerPart* trigger, CLayerPart* instigator)
  {
    // The text starts with "<" to show that the expansion appends to the string and leaves what is
    // already there. That is why every expected text in this file begins with "<".
    std::string out = "<";
    ExpandTextMacros(text, out, trigger, instigator, &m_game);
    return out;
  }

  CMacroGame m_game;
  std::unique_ptr<CEntityWalking> m_guard;
  std::unique_ptr<CEntityAnimated> m_crate;
};

TEST_F(TextMacros, NamesOfTheTriggerPartAndTheInstigator)
{
  struct SCase {
    const char* text;
    const char* expected;
  };
  // The crate is the trigger part and the guard the instigator. The plain macros give the
  // printable name of the part's model, the "Entity" ones the part's own name. Upper and lower
  // case do not matter, and a whole run of white space after the name is dropped, while a comma or
  // a full stop stays.
  const SCase cases[] = {
      // The blank after a name goes: the name and the next word touch.
      {"$Trigger is here", "<supply crateis here"},
      {"$trigger is here", "<supply crateis here"},
      {"$TRIGGER, then", "<supply crate, then"},
      {"by $Instigator.", "<by security guard."},
      {"$EntityInstigator and $EntityTrigger", "<Hendricksand Crate 7"},
      {"$entitytrigger\t\r\n\v\fend", "<Crate 7end"},
      {"$Instigator", "<security guard"},
      {"$Instigator   ", "<security guard"},
      {"no macros at all", "<no macros at all"},
      {"", "<"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Expand(c.text, m_crate.get(), m_guard.get()), c.expected) << c.text;
  }
}

TEST_F(TextMacros, MissingPartsAndPartsWithoutModelsInsertNothing)
{
  EXPECT_EQ(Expand("[$Trigger][$EntityTrigger][$Inventory]", nullptr, nullptr), "<[][][]");
  // A part that was only reset has neither a model nor a name, so both instigator macros come out
  // empty, just as they do for a null part.
  auto* bare = new CEntityAnimated();
  bare->ResetProperties();
  std::unique_ptr<CEntityAnimated> owned(bare);
  EXPECT_EQ(Expand("[$Instigator][$EntityInstigator]", nullptr, bare), "<[][]");
  // A crate has no inventory; a guard without items lists nothing.
  EXPECT_EQ(Expand("[$Inventory]", m_crate.get(), nullptr), "<[]");
  EXPECT_EQ(Expand("[$Inventory]", m_guard.get(), nullptr), "<[]");
}

// An unknown word stays in the text and only its dollar goes. In "$$Trigger" the first dollar is
// dropped on its own, and the second one still starts a macro. A dollar at the very end has no
// word behind it and disappears.
TEST_F(TextMacros, AWordThatIsNoMacroLosesOnlyItsDollar)
{
  EXPECT_EQ(Expand("$Foo costs $5", m_crate.get(), nullptr), "<Foo costs 5");
  EXPECT_EQ(Expand("$$Trigger", m_crate.get(), nullptr), "<supply crate");
  EXPECT_EQ(Expand("ends in $", m_crate.get(), nullptr), "<ends in ");
  EXPECT_EQ(Expand("$Trig", m_crate.get(), nullptr), "<Trig");
}

TEST_F(TextMacros, TheInventoryIsAList)
{
  struct SCase {
    std::initializer_list<int> items;
    const char* expected;
  };
  // Two names are joined by "and" alone; three take commas, with one before the "and" too. An item
  // with an empty name is left out before the joining, so apple, "Dud" and bolt read like a list
  // of two.
  const SCase cases[] = {
      {{kApple}, "<You carry an apple."},
      {{kApple, kBolt}, "<You carry an apple and a bolt."},
      {{kApple, kDud, kBolt}, "<You carry an apple and a bolt."},
      {{kCell, kApple, kBolt}, "<You carry a power cell, an apple, and a bolt."},
      {{kDud}, "<You carry ."},
  };
  for (const SCase& c : cases) {
    // All cases share one guard, so the items of the case before are removed first. Taking index 0
    // until the count is zero works for a list of any length.
    while (m_guard->GetInventory()->GetItemCount() > 0) {
      m_guard->GetInventory()->RemoveAt(0);
    }
    GiveItems(c.items);
    EXPECT_EQ(Expand("You carry $Inventory.", m_guard.get(), nullptr), c.expected);
  }
}

TEST_F(TextMacros, OnlyInventoryBlocksStayAndTheirBracesNest)
{
  GiveItems({kApple, kBolt});
  struct SCase {
    const char* text;
    const char* expected;
  };
  // One character after the block's word, a blank or a colon, is skipped as a separator. A block
  // without its closing brace loses its last character: "xyz" gives "xy", and "$Inventory" is cut
  // to "$Inventor", which is no macro and so loses only its dollar.
  const SCase cases[] = {
      {"Take {Inventory $Inventory}!", "<Take an apple and a bolt!"},
      {"Take {inventory:$Inventory}!", "<Take an apple and a bolt!"},
      {"A{Other $Inventory}B", "<AB"},
      // The content is expanded like any text: a block in it goes its way.
      {"A{Inventory x{y}z}B", "<AxzB"},
      {"A{Inventory x{Inventory y}z}B", "<AxyzB"},
      {"A{Other {Inventory y}}B", "<AB"},
      {"A{}B", "<AB"},
      // Without content, and unterminated: nothing is read beyond the text.
      {"A{Inventory}B", "<AB"},
      {"A{Inventory", "<A"},
      {"A{Inventory $Inventory", "<AInventor"},
      {"A{", "<A"},
      {"A{Inventory x", "<A"},
      {"A{Inventory xyz", "<Axy"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Expand(c.text, m_guard.get(), nullptr), c.expected) << c.text;
  }
}

TEST_F(TextMacros, KeyNamesTheBindingOfACommandWord)
{
  CControlMapper* mapper = m_game.GetControlMapper(0);
  ASSERT_NE(mapper, nullptr);
  constexpr int kKeyP = 0x19;
  constexpr int kKeyZ = 0x2C;
  // The first argument is the command number, the second the key, the third a key held with it,
  // and the last a mask of mouse inputs. Bit 2 is named "Mouse Button 3", and bits 3 and 4 are the
  // two wheel directions.
  mapper->Bind(0, kKeyP, 0, 0, 0);
  mapper->Bind(45, kKeyZ, KeyCode::LeftCtrl, 0, 0);
  mapper->Bind(46, 0, 0, 0, 1u << 2);
  mapper->Bind(47, kKeyZ, 0, 0, (1u << 3) | (1u << 4));
  // The expected names are taken from the keyboard code itself, so the cases do not depend on how
  // a key is spelled.
  const std::string p = CKeyboardState::GetKeyName(kKeyP);
  const std::string z = CKeyboardState::GetKeyName(kKeyZ);
  const std::string control = CKeyboardState::GetKeyName(KeyCode::LeftCtrl);
  struct SCase {
    const char* text;
    std::string expected;
  };
  // The command word is matched as a prefix, so "PAUSED" leaves its "D" behind. The blank after a
  // command word stays, unlike the one after a name. A known command without a binding, such as
  // "CHAT", gives nothing, while an unknown word is kept. A key and a mouse binding of one command
  // are separated by a comma.
  const SCase cases[] = {
      {"Press $Key PAUSE.", "<Press " + p + "."},
      {"Press $key pause.", "<Press " + p + "."},
      {"$Key PAUSED", "<" + p + "D"},
      {"$Key ZOOM_IN now", "<" + control + "+" + z + " now"},
      {"$Key ZOOM_OUT", "<Mouse Button 3"},
      {"$Key ZOOM_RESET", "<" + z + ", Wheel Down+Wheel Up"},
      {"$Key CHAT", "<"},
      {"$Key NOTHING", "<NOTHING"},
      {"$Key", "<"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Expand(c.text, nullptr, nullptr), c.expected) << c.text;
  }
}

TEST_F(TextMacros, ActionAndMoveNameOppositeButtons)
{
  // "ACTION" follows what the game says the left button means, and "MOVE" names the other one.
  // With 0 the action is on the left button, with 1 on the right, and the two never show the same
  // button.
  m_game.leftButton = 0;
  EXPECT_EQ(Expand("$Key ACTION / $Key MOVE", nullptr, nullptr), "<Left Mouse / Right Mouse");
  m_game.leftButton = 1;
  EXPECT_EQ(Expand("$Key ACTION / $Key MOVE", nullptr, nullptr), "<Right Mouse / Left Mouse");
  EXPECT_EQ(Expand("$Key ACTIONS", nullptr, nullptr), "<Right MouseS");
}

TEST(KeyCommandWords, TheWordsAndTheirCommandsInTestOrder)
{
  struct SCase {
    const char* text;
    int command;
    std::size_t length;
  };
  // The length counts the characters of the matched word and not those of the text: "ZOOM_OUTER"
  // matches "ZOOM_OUT" and reports 8. Callers use it to go on behind the word.
  const SCase cases[] = {
      {"PAUSE", 0, 5},
      {"INVENTORY_PREV", 2, 14},
      {"CYCLE_MOVE_MODE", 9, 15},
      {"SKIP_MOVIE", 10, 10},
      {"GRENADE", 18, 7},
      {"EMP_GRENADE", 24, 11},
      {"CHAT", 42, 4},
      {"zoom_reset", 47, 10},
      {"ZOOM_OUTER", 46, 8},
      {"SCROLL_MAP_DOWN", 7, 15},
  };
  for (const SCase& c : cases) {
    std::size_t length = 0;
    EXPECT_EQ(FindKeyCommandWord(c.text, &length), c.command) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
  // "MOVE" is not among the command words, although "$Key MOVE" works, because it names a mouse
  // button and has no command number. The length pointer may be null.
  EXPECT_EQ(FindKeyCommandWord("MOVE", nullptr), -1);
  EXPECT_EQ(FindKeyCommandWord("", nullptr), -1);
}

} // namespace
