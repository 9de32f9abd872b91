/*
 * Turns the case of work area 1 into what the rest of the program needs of it: its number as text,
 * the question asked on a clash with another station, the last case shown, and an entry field
 * found by number. The clash question and the stored last case both build on caseNumberText.
 */
#include <QWidget>
#include <utility>

#include "caseform/caseform.h"
#include "dialogs/window_value.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/clash_question.h"
#include "rt/gui/text_part.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseform {

namespace {

rt::db::WorkArea& caseArea() { return rt::db::area(tables::kCaseArea); }

}  // namespace

std::string caseNumberText() { return rt::expr::str(caseArea().get("AUFTRNR").numberWithFormat(), 6, 0); }

rt::db::ClashRule askOnCaseClash(QWidget* owner, std::function<std::string(std::string_view field)> caption) {
  const std::string record = (tables::isPreNeed() ? "Vorvertrag " : "Auftrag ") + rt::trim(caseNumberText());
  // The caption function moves into the callback, so it stays alive for as long as that does. It
  // may be empty or return no text, and the field's own name is then shown.
  return rt::gui::askOnClash(owner, record, [caption = std::move(caption)](int position) {
    const std::string& name = caseArea().field(position).name;
    const std::string shown = caption ? caption(name) : std::string();
    return shown.empty() ? name : shown;
  });
}

void storeLastCase() {
  const std::string last = caseNumberText();
  rt::memvars().set(shell::var::cPubAuf, last);
  // The area is selected before mwstdat is opened, so that current() below means the settings
  // table.
  rt::db::SelectScope settings(tables::kLastCaseArea);
  tables::DBaufmachen("mwstdat", "", "E");
  rt::db::current().put("PUBAUF", rt::Value(last));
  rt::db::current().close();
}

// Numbers count from 1, so field 68 is element 67.
rt::gui::TextPart* editControl(const rt::Value& aEditControls, int number) {
  if (!aEditControls.isArray() || number < 1 || number > static_cast<int>(aEditControls.elements().size()))
    return nullptr;
  return dynamic_cast<rt::gui::TextPart*>(
      dialogs::windowOf(aEditControls.elements()[static_cast<std::size_t>(number - 1)]));
}

}  // namespace caseform
