/*
 * Registers the sample classes by describing their members as named properties with defaults,
 * which resetting, text and binary forms then work from. A derived class adds its properties after
 * those of its base, and the text form follows the order of declaration. Names, defaults and order
 * here are therefore part of what the tests expect, and changing one alters the expected texts.
 */
#include "ObjectTestClasses.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"

IMPLEMENT_PERSISTENT(CTestBase, 1.0f, CPersistentObject)
void CTestBase::DeclareProperties(CPropertyBuilder<CTestBase>& p)
{
  // ResetProperties brings in these defaults, not the member initialisers: m_count starts at 0 and
  // becomes 7. The text key of the second property is plain "Name", without the "Info/" prefix.
  p.Int("Count", &CTestBase::m_count, 7);
  p.String("Info/Name", &CTestBase::m_name, "nobody");
}

IMPLEMENT_PERSISTENT(CTestDerived, 1.0f, CTestBase)
void CTestDerived::DeclareProperties(CPropertyBuilder<CTestDerived>& p)
{
  p.Float("Speed", &CTestDerived::m_speed, 1.5f);
}

IMPLEMENT_PERSISTENT(CTestRetiring, 1.0f, CTestBase)
void CTestRetiring::DeclareProperties(CPropertyBuilder<CTestRetiring>& p)
{
  p.Retire("Name");
  p.String("Label", &CTestRetiring::m_label, "").AlternateName("Title");
}

CNamedList* TestGreekList()
{
  // Both statics are built on the first call, so the list is ready whenever a declaration asks for
  // it, and each caller gets the same object.
  static const SNamedRecord records[] = {
      {0, "Alpha", nullptr}, {1, "Beta", "B"}, {2, "Gamma", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

IMPLEMENT_PERSISTENT(CTestAllKinds, 3.0f, CPersistentObject)
void CTestAllKinds::DeclareProperties(CPropertyBuilder<CTestAllKinds>& p)
{
  using C = CTestAllKinds;
  p.Int("Int", &C::m_int, -5).Unit("0 Based", OneBasedUnitConverter());
  // This default exceeds the signed 32-bit maximum of 2147483647, so handling it as an int would
  // show.
  p.Unsigned("Unsigned", &C::m_unsigned, 4000000000u);
  p.Float("Angle", &C::m_angle, 0.5f).Unit("Degrees", DegreesUnitConverter());
  p.Byte("Enabled", &C::m_enabled, 1);
  p.Bit("Visible", &C::m_bits, 0x10, 1);
  p.Flags("Greek Flags", &C::m_flags, TestGreekList(), "Alpha,Gamma");
  // Enum takes the function itself, whereas Flags above takes the list it returns.
  p.Enum("Greek", &C::m_enum, &TestGreekList, "Beta");
  p.String("Text", &C::m_text, "hello");
  p.CharString("Note", &C::m_note);
  p.FloatPoint("Position", &C::m_position, {1.5f, -2.0f});
  p.Point("Cell", &C::m_cell, {3, 4});
  p.Object("Child", &C::m_child, CTestBase::GetStaticClassInfo());
  p.ClassInfo("Kind", &C::m_kind, nullptr, CTestBase::GetStaticClassInfo());
  p.Array("Numbers", &C::m_numbers, IntElement("Number", 9));
  // The name list fixes the length, so elements exist without a resize; index 2 belongs to
  // "Gamma".
  p.Array("Per Greek", &C::m_perGreek, StringElement("Word"), TestGreekList());
  p.Embedded("Embedded", &C::m_embedded);
}

IMPLEMENT_PERSISTENT(CTestNode, 1.0f, CPersistentObject)
void CTestNode::DeclareProperties(CPropertyBuilder<CTestNode>& p)
{
  p.String("Name", &CTestNode::m_name);
  p.ObjectRef("Target", &CTestNode::m_target, CTestNode::GetStaticClassInfo());
  p.Object("Child", &CTestNode::m_child, CTestNode::GetStaticClassInfo());
  p.ObjectArray("Children", &CTestNode::m_children);
  p.Array("Targets", &CTestNode::m_targets, ObjectRefElement("Target", CTestNode::GetStaticClassInfo()));
}

IMPLEMENT_PERSISTENT(CTestArrays, 1.0f, CPersistentObject)
void CTestArrays::DeclareProperties(CPropertyBuilder<CTestArrays>& p)
{
  // The null stands where "Per Greek" passes its name list, so no names fix this array's length.
  p.Array("Values", &CTestArrays::m_values, IntElement("Value"), nullptr, true);
  p.ObjectArray("Items", &CTestArrays::m_items, true);
  p.Array("Embedded", &CTestArrays::m_embedded, EmbeddedElement<CTestBase>("Element"));
}

IMPLEMENT_PERSISTENT_ABSTRACT(CTestAbstract, 1.0f, CPersistentObject)
void CTestAbstract::DeclareProperties(CPropertyBuilder<CTestAbstract>&) {}

IMPLEMENT_PERSISTENT(CTestRenamed, 2.0f, CPersistentObject)
void CTestRenamed::DeclareProperties(CPropertyBuilder<CTestRenamed>& p)
{
  // GetLegacyName in the header returns the same string; keep the two in step.
  p.LegacyName("COldRenamed");
  p.Int("Count", &CTestRenamed::m_count);
}

void CTestRenamed::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (CompareNamesNoCase(key, "Old Count") == 0) {
    // The factor shows that the value came through this handler and not through the Count
    // property: "Old Count=3" gives 30.
    m_count = ParseIntText(value) * 10;
    return;
  }
  CPersistentObject::ReadUnknownKey(key, value, file);
}
