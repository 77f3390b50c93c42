/*
 * Checks that a description written inside a model's text becomes a line of a shared dialog
 * script, and that the model then finds its text through the script and line index. The models use
 * one global table, so the later ones meet the lines added before them.
 */
#include "kit/graphics/ModelTestSupport.h"

#include "rules/DialogScript.h"

#include <gtest/gtest.h>

namespace
{

using namespace ModelTest;

TEST(Model, LegacyDescriptionBecomesALineOfTheModelDescriptions)
{
  const int scriptIndex = GetDialogScriptTable().Find("Model Descriptions");
  ASSERT_GE(scriptIndex, 0);
  CModel first;
  ModelFromText(first, "CModel\r\n{\r\nDescription=A bright, round marker post\r\n}\r\n");
  EXPECT_EQ(first.m_descriptionScript, scriptIndex);
  EXPECT_STREQ(first.GetDescriptionText(), "A bright, round marker post");
  CDialogScript* script = GetDialogScriptTable().GetScript(scriptIndex);
  ASSERT_NE(script, nullptr);
  // Only the first four of the five words form the name, and the comma stays.
  EXPECT_STREQ(script->GetName(first.m_descriptionLine), "A bright, round marker");

  // The same text (case aside) finds the same line; a text of four words is
  // named after them and a number.
  CModel same;
  ModelFromText(same, "CModel\r\n{\r\nDESCRIPTION=a bright, ROUND marker post\r\n}\r\n");
  EXPECT_EQ(same.m_descriptionLine, first.m_descriptionLine);
  CModel other;
  ModelFromText(other, "CModel\r\n{\r\nDescription=A bright round stone\r\n}\r\n");
  EXPECT_STREQ(script->GetName(other.m_descriptionLine), "A bright round stone 1");
  EXPECT_STREQ(other.GetDescriptionText(), "A bright round stone");

  int scriptOut = 0;
  int lineOut = 0;
  // An unknown script overwrites both outputs with -1.
  MakeUniqueEntryName("Anything", "No Such Script", &scriptOut, &lineOut);
  EXPECT_EQ(scriptOut, -1);
  EXPECT_EQ(lineOut, -1);
  MakeUniqueEntryName("  ...  ", "Model Descriptions", &scriptOut, &lineOut);
  EXPECT_EQ(scriptOut, scriptIndex);
  EXPECT_STREQ(script->GetName(lineOut), "... 1");
}

} // namespace
