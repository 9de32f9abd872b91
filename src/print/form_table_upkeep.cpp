/*
 * Maintains a form table that is open in the selected work area: opens it with spare blank
 * records, inserts a blank, reads a record and prints a description. openFormTable comes first,
 * since the other functions take whatever table is current. An insert does not shift records in
 * place; it collects all rows in memory, writes them to a copy and swaps the files, so the table
 * is closed and opened again on the way.
 */
#include "print/form_table_upkeep.h"

#include <string>
#include <vector>

#include "print/form_elements.h"
#include "print/print_state.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/file_ops.h"
#include "tables/tables.h"

namespace print {

namespace {

// A minimum, not a limit: a longer form is left as it is, and inserts may go beyond it.
constexpr rt::db::RecNo kFilledForm = 50;
constexpr int kFirstRow = 6;
constexpr int kLastRow = 60;

// Satzappend works on the selected area, so `form` must be that area or the loop would never see
// its count grow.
void fillUp(rt::db::WorkArea &form) {
  while (form.lastRec() < kFilledForm) tables::Satzappend();
}

// One value per field in field order, as writeCopy expects: 0 for numeric fields and an empty text
// for the other types.
std::vector<rt::Value> blankValues(const rt::db::WorkArea &form) {
  std::vector<rt::Value> values;
  for (const rt::db::FieldSpec &field : form.structure())
    values.push_back(field.type == 'N' ? rt::Value(0) : rt::Value(""));
  return values;
}

// The visible elements in record order with the blank in front of `record`
// and one at the end; where the blank lands.
std::vector<std::vector<rt::Value>> withBlank(rt::db::WorkArea &form, rt::db::RecNo record, rt::db::RecNo &blankAt) {
  std::vector<std::vector<rt::Value>> rows;
  const std::vector<rt::Value> blank = blankValues(form);
  blankAt = 0;
  for (rt::db::RecNo number = 1; number <= form.lastRec(); ++number) {
    form.goTo(number);
    // Tested before the deleted mark, so the blank gets its place even when `record` itself is
    // dropped. With three records, the second deleted and `record` 3, the rows are 1, blank, 3,
    // blank, and the blank lands at 2.
    if (number == record) {
      rows.push_back(blank);
      blankAt = static_cast<rt::db::RecNo>(rows.size());
    }
    if (form.deleted()) continue;
    std::vector<rt::Value> values;
    for (int field = 1; field <= form.fieldCount(); ++field) values.push_back(form.get(field));
    rows.push_back(std::move(values));
  }
  rows.push_back(blank);
  // A `record` outside the table gets no blank of its own; the one at the end serves instead.
  if (blankAt == 0) blankAt = static_cast<rt::db::RecNo>(rows.size());
  return rows;
}

void writeCopy(const std::string &copy, const rt::db::Structure &structure,
               const std::vector<std::vector<rt::Value>> &rows) {
  rt::db::createTable(copy, structure);
  // The copy is filled in a free area, so the form stays open in its own area and is selected
  // again afterwards.
  rt::db::SelectScope scope(rt::db::freeArea());
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  exclusive.alias = "FORMNEU";
  rt::db::WorkArea &target = rt::db::current();
  if (!target.use(copy, exclusive)) throw rt::Error(rt::Error::Kind::Lock, "USE", "Kopie ist in Gebrauch", copy);
  for (const std::vector<rt::Value> &row : rows) {
    // Nobody else can append to a table open exclusively.
    static_cast<void>(target.appendBlank());
    for (std::size_t field = 0; field < row.size(); ++field) target.put(static_cast<int>(field + 1), row[field]);
  }
  // The copy must be complete and closed before the caller moves it into the form's place.
  target.commit();
  target.close();
}

}  // namespace

void openFormTable(std::string_view name) {
  if (!formTableExists(name)) {
    tables::DBaufmachen("bl_1", "", "S");
    // The structure is taken while bl_1 is still open, because closing it ends access to its
    // fields.
    rt::db::Structure structure = rt::db::current().structure();
    rt::db::current().close();
    rt::db::createTable(tables::tableName(name), structure);
  }
  tables::DBaufmachen(name, "", "E");
  rt::db::WorkArea &form = rt::db::current();
  fillUp(form);
  form.goBottom();
}

rt::db::RecNo FVSatzEinfg(rt::db::RecNo record) {
  rt::db::WorkArea &form = rt::db::current();
  // The alias serves as the table's name, both for the file path and for opening it again. Name,
  // structure and rows are all taken before the form is closed.
  const std::string name = rt::trimRight(form.alias());
  const std::string table = tables::tableName(name);
  const rt::db::Structure structure = form.structure();
  rt::db::RecNo blankAt = 0;
  std::vector<std::vector<rt::Value>> rows = withBlank(form, record, blankAt);

  const std::string copy = table + ".neu";
  // Left by an insert that broke off; the copy is made anew all the same.
  static_cast<void>(rt::os::eraseFile(copy));
  writeCopy(copy, structure, rows);
  // The form's own file is about to be replaced, so it must not be open here.
  form.close();
  const bool swapped = rt::db::replaceFiles({{copy, table + ".dbf"}}, "Formular " + name);
  // What is left over is replaced by the next insert.
  if (!swapped) static_cast<void>(rt::os::eraseFile(copy));
  // Opened again whether or not the swap worked, so the caller still has a form in the area; after
  // a failed swap it is the old one.
  tables::DBaufmachen(name, "", "E");
  rt::db::WorkArea &reopened = rt::db::current();
  if (!swapped) return 0;
  reopened.goTo(blankAt);
  return blankAt;
}

rt::Value FVSatzLese() {
  rt::db::WorkArea &form = rt::db::current();
  rt::Array values;
  for (int field = 1; field <= form.fieldCount(); ++field) values.push_back(form.get(field));
  return rt::Value::array(std::move(values));
}

bool FVFormBDruck() {
  rt::db::WorkArea &form = rt::db::current();
  return printRetrying([&form] {
    Drucker_anW(2);
    // Going to the top inside the block, with row and firstPage set afresh, makes a repeated run
    // print the whole description from its start.
    form.goTop();
    Sage(2, 8, "Beschreibung des Formulars :" + form.alias());
    int row = kFirstRow;
    bool firstPage = true;
    for (; !form.eof() && !rt::trim(form.get("seite").text()).starts_with("e"); form.skip()) {
      // The page is changed only when another element follows, so a full last page is not followed
      // by an empty one. The title stands on the first page only, the column heading on each.
      if (row == kFirstRow) {
        if (!firstPage) NeueSeite();
        firstPage = false;
        Sage(4, 6, "S Na Prompt               TF FF  Zeile Spalte Bereich");
      }
      for (auto [field, column] : {std::pair{"seite", 6},
                                   {"na", 8},
                                   {"prompt", 11},
                                   {"tfont", 32},
                                   {"ffont", 35},
                                   {"zeile", 38},
                                   {"spalte", 45},
                                   {"bereich", 55}})
        Sage(row, column, form.get(field));
      Sage(++row, 6, "T: " + form.get("text").text());
      Sage(++row, 6, "F: " + form.get("feld").text());
      // `row` is at the element's third line here. Elements start at 6, 9 and so on up to 60; the
      // one at 60 ends at 62, and the next starts a new page.
      row = row > kLastRow ? kFirstRow : row + 1;
    }
    NeueSeite();
    Drucker_aus();
  });
}

}  // namespace print
