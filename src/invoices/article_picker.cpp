/*
 * Gives the invoice editors a modal list to choose a record from, and the seeks that place the
 * article register before and after it. Results travel mostly as record positions: pickFromList
 * only says whether something was taken, and the caller then reads the record its work area stands
 * on. The find functions likewise leave the register where the caller goes on reading.
 * pickForUnknownNumber joins the two by running the caller's picker for a number not found, or by
 * raising an error that names the line.
 */
#include "invoices/article_picker.h"

#include <algorithm>

#include "dialogs/ak_dialog.h"
#include "dialogs/modal_dialog.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "tables/article_text.h"
#include "tables/value_names.h"

namespace invoices {

using namespace rt::gui;
using namespace rt::literals;

std::string articlePickerTitle() { return std::string("Artikel/Leistung auswählen"_cp850); }

rt::gui::PanelColumn articleTextColumn(const char* heading, int width) {
  rt::gui::PanelColumn column;
  // The text is read from whichever work area is selected at that moment, so this column works
  // only in a list that runs with the article area selected. pickFromList sees to that by
  // selecting look.area.
  column.read = [] { return rt::Value(tables::articleText(rt::db::current()).first); };
  column.heading = heading;
  column.width = width;
  return column;
}

std::string stepSeries(int direction) {
  rt::db::WorkArea& series = rt::db::area(tables::kSeriesArea);
  // Only the end being moved towards is checked, so a series that stands past its last line can
  // still be stepped back.
  if (direction < 0 ? !series.bof() : !series.eof()) series.skip(direction);
  return series.get("art").text();
}

void showArticle(const std::string& number) {
  static_cast<void>(rt::db::area(tables::kArticleArea).seek(rt::Value(number), false));
}

bool findArticle(const std::string& number) {
  rt::db::WorkArea& articles = rt::db::area(tables::kArticleArea);
  // A seek finds a longer number that begins with a shorter one.
  if (articles.seek(rt::Value(number), false) && rt::trimRight(articles.get("art_lei").text()) == rt::trimRight(number))
    return true;
  // A seek for "50" can stop on "5000", which the comparison above refuses. The register must not
  // stay on that wrong article, because callers go on to read its fields. In an empty table
  // goBottom is already at the end, and the skip is left out.
  articles.goBottom();
  if (!articles.eof()) articles.skip();
  return false;
}

bool findNearestArticle(const std::string& number) {
  rt::db::WorkArea& articles = rt::db::area(tables::kArticleArea);
  // The soft seek stops on the next higher number when there is no match, so a picker can open
  // close to what was typed.
  static_cast<void>(articles.seek(rt::Value(number), true));
  return !articles.eof() && rt::trimRight(articles.get("art_lei").text()) == rt::trimRight(number);
}

namespace {

// The line's place in the list as the clerk counts it, deleted lines hidden.
std::size_t shownRow(rt::db::WorkArea& lines) {
  // With records 3, 7 and 9 visible, record 7 is found at index 1 and counts as row 2.
  const rt::db::RecNo line = lines.recNo();
  const std::vector<rt::db::RecNo> shown = lines.visibleRecords(true);
  return static_cast<std::size_t>(std::find(shown.begin(), shown.end(), line) - shown.begin()) + 1;
}

std::string notTaken(std::size_t row, const std::string& number) {
  const std::string why =
      number.empty() ? std::string("sie hat keine Art-Nr.") : "eine Art-Nr. " + number + " gibt es nicht.";
  return "Zeile " + std::to_string(row) + std::string(" ist nicht übernommen: "_cp850) + why +
         std::string("\nBitte erst eine gültige Art-Nr. eingeben; Enter darin öffnet die Auswahl der Artikel."_cp850);
}

}  // namespace

void pickForUnknownNumber(std::string_view routine, const std::string& number, bool asked, DeclinedNumber& declined,
                          const std::function<bool()>& pick) {
  rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
  // Line and number are noted before the picker runs. The line is part of the comparison, so the
  // same wrong number typed in another line opens the picker again.
  const DeclinedNumber typed{lines.recNo(), rt::trim(number)};
  if ((asked || typed != declined) && pick()) {
    declined = {};
    return;
  }
  // Noted before the throw, so that the next attempt to store the same number in this line gets
  // the message without the picker. A successful pick clears the note instead.
  declined = typed;
  throw rt::Error(rt::Error::Kind::Data, std::string(routine), notTaken(shownRow(lines), typed.number));
}

bool pickFromList(QWidget* owner, const ListPicker& look) {
  rt::db::SelectScope selected(look.area);
  const Scale scale = Scale::widthAndHeight();
  dialogs::AKDialog picker(owner, {10, scale.y(look.top)}, {scale.x(740), scale.y(460)},
                           {{PresParam::Background, Colour::index(look.colour)}});
  picker.setObjectName(QString::fromLatin1(look.name));
  picker.setTitle(look.title);
  picker.setMaximizeButton(false);
  picker.setFixedBorder(true);
  auto* list = new BrowsePanel(&picker, look.area, PanelPlace::docked(PanelPlace::Edge::Top, 100, look.listHeight),
                               picker.fontName());
  list->setObjectName(QStringLiteral("list"));
  for (const PanelColumn& column : look.columns) list->fieldDef(column);
  list->display();

  // Only Esc sets this, so every other way of closing the window counts as taking the record.
  bool escaped = false;
  picker.bindKey(kEnter, [&picker](const Event&) { picker.postClose(); });
  picker.bindKey(fKey(10), [&picker](const Event&) { picker.postClose(); });
  picker.bindKey(kEsc, [&](const Event&) {
    escaped = true;
    picker.postClose();
  });
  if (look.series) {
    // The direction is captured by value because the loop variable is gone by the time a key is
    // pressed: -1 is bound to F5 and 1 to F6.
    for (int direction : {-1, 1})
      picker.bindKey(fKey(direction < 0 ? 5 : 6), [direction](const Event&) { showArticle(stepSeries(direction)); });
  }
  if (!look.helpFile.empty()) {
    picker.bindKey(fKey(1), [&picker, &look, scale](const Event&) {
      dialogs::F1(rt::memvars().text(tables::var::cDatver) + look.helpFile, "Bedienungshinweise", &picker, scale.x(680),
                  scale.y(460));
    });
  }
  picker.setEventHandler([&picker, list](const Event& event) {
    if (event.code == Event::kDoubleClick && event.target == list) picker.postClose();
  });
  list->setFocus();
  picker.run();
  return !escaped;
}

}  // namespace invoices
