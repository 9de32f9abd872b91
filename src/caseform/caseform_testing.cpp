/*
 * Sets up surroundings in which a test can run the real case form: routines of other subsystems
 * are replaced in the shared registry by ones that record or do nothing, and a script works the
 * form while best4p runs. A test opens the tables, calls runForm and then reads the changes caught
 * by Trckng, the calls kept by fake or the stored fields.
 */
#include "caseform/caseform_testing.h"

#include <QPushButton>

#include "caseform/caseform.h"
#include "rt/core/memvars.h"
#include "rt/db/transaction.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/registry.h"
#include "rt/gui/dialog.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/text_part.h"
#include "tables/tables.h"

namespace caseform::testing {

namespace {

// Field positions count from 1, so the value at position p lands at index p - 1, which is the
// index position() gives.
rt::Array image(rt::db::WorkArea& area) {
  rt::Array values;
  for (int position = 1; position <= area.fieldCount(); ++position) values.push_back(area.get(position));
  return values;
}

}  // namespace

CaseFormTest::CaseFormTest() {
  rt::gui::testing::application();
  rt::gui::setDesktopSize({800, 600});
  rt::expr::routines().add("SatzGet", [](std::vector<rt::Value>& arguments) {
    return rt::Value::array(image(rt::db::area(static_cast<int>(arguments.at(0).num()))));
  });
  // The moves of the case operations keep the form where it stands.
  for (const char* move : {"ZumAnfang", "Zurueck", "Vorwaerts", "ZumEnde"})
    rt::expr::routines().add(move, [](std::vector<rt::Value>&) { return rt::Value(true); });
  rt::expr::routines().add("Trckng", [this](std::vector<rt::Value>& arguments) {
    // As the recorder itself: a change is recorded only in the store that writes it.
    EXPECT_TRUE(rt::db::storeRunning()) << "Trckng outside a store";
    const int area = static_cast<int>(arguments.at(0).num());
    // The last image is read from the area during the call, so it shows what the running store has
    // already written; the earlier one is what the form handed over.
    changes.push_back({area, static_cast<rt::db::RecNo>(arguments.at(1).num()), arguments.at(2).elements(),
                       arguments.at(3).text(), image(rt::db::area(area))});
    return rt::Value(true);
  });
}

// The registry outlives the test, while its entries for Trckng and the faked routines hold a
// pointer to this object. They are replaced so that no later call reaches it.
CaseFormTest::~CaseFormTest() {
  rt::gui::clearDesktopSize();
  // Later tests of the program see no recorder of this one.
  rt::expr::routines().add("Trckng", [](std::vector<rt::Value>&) { return rt::Value(true); });
  for (const std::string& name : faked_)
    rt::expr::routines().add(name, [](std::vector<rt::Value>&) { return rt::Value(); });
}

void CaseFormTest::fake(const std::string& name, Work work) {
  faked_.push_back(name);
  rt::expr::routines().add(name, [this, name, work = std::move(work)](std::vector<rt::Value>& arguments) {
    // Kept before the work runs, because a routine may hand results back through its arguments.
    calls.push_back({name, arguments});
    return work ? work(arguments) : rt::Value();
  });
}

std::vector<std::string> CaseFormTest::callNames() const {
  std::vector<std::string> names;
  for (const Call& call : calls) names.push_back(call.name);
  return names;
}

void CaseFormTest::openCases(bool preNeed) {
  rt::memvars().set("schdat", "1111110");
  preNeed ? tables::VDATEI() : tables::DATEI();
  rt::db::select(1);
}

void CaseFormTest::runForm(const Step& step, const std::vector<std::pair<std::string, Step>>& later) {
  // The script has to be complete before best4p is called, as that returns once the form is
  // closed. A step that closed the form itself leaves the dialog not running, and no second close
  // is posted.
  rt::gui::testing::DialogScript script;
  script.then("caseForm", [step](QWidget& form) {
    step(form);
    if (auto* dialog = qobject_cast<rt::gui::Dialog*>(&form); dialog != nullptr && dialog->isRunning())
      dialog->postClose();
  });
  for (const auto& [name, laterStep] : later) script.then(name, laterStep);
  best4p(kTitle);
}

void CaseFormTest::write(const tables::Record& fields) {
  rt::db::WorkArea& cases = rt::db::area(1);
  // A failed lock ends this helper but not the test that called it. The commit comes before the
  // unlock, so that another station cannot lock the record while its new values are still
  // unwritten.
  ASSERT_TRUE(cases.lock());
  for (const auto& [name, value] : fields) cases.put(name, value);
  cases.commit();
  cases.unlock(cases.recNo());
}

rt::gui::TextPart& CaseFormTest::field(QWidget& form, int number) {
  return *dynamic_cast<rt::gui::TextPart*>(&fieldWidget(form, number));
}

QWidget& CaseFormTest::fieldWidget(QWidget& form, int number) {
  QWidget* found = rt::gui::testing::find(form, QStringLiteral("field%1").arg(number).toLatin1().constData());
  EXPECT_NE(found, nullptr) << "no entry field " << number;
  return *found;
}

void CaseFormTest::typeInto(QWidget& form, int number, std::string_view text) {
  fieldWidget(form, number).setFocus();
  // Puts the whole text in at once, with no key presses, so whatever a form does on a single key
  // is not exercised here.
  field(form, number).setData(text);
}

void CaseFormTest::click(QWidget& form, const char* button) {
  auto* part = rt::gui::testing::find<QPushButton>(form, button);
  ASSERT_NE(part, nullptr) << "no button " << button;
  rt::gui::testing::click(*part);
}

std::string CaseFormTest::stored(std::string_view field) {
  const rt::Value value = rt::db::area(1).get(field);
  if (value.isDate()) return value.date().empty() ? std::string() : value.date().text();
  if (value.isNumber()) return rt::trim(rt::expr::str(value.numberWithFormat()));
  return rt::trim(value.text());
}

std::size_t CaseFormTest::position(std::string_view field) {
  return static_cast<std::size_t>(rt::db::area(1).fieldPos(field) - 1);
}

std::string CaseFormTest::settingsPubAuf() {
  rt::db::WorkArea& settings = rt::db::area(40);
  EXPECT_TRUE(settings.use("C:\\QIRA\\MWSTDAT"));
  // Left untrimmed, so that a test can check the leading blanks of "  4711".
  const std::string value = settings.get("PUBAUF").text();
  settings.close();
  return value;
}

}  // namespace caseform::testing
