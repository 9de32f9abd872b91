#include "invoices/article_picker.h"

#include "dialogs/ak_dialog.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "tables/work_areas.h"

namespace invoices {

using namespace rt::gui;
using namespace rt::literals;

namespace {

constexpr int kPickerColour = 12;

}  // namespace

std::string stepSeries(int direction) {
  rt::db::WorkArea& series = rt::db::area(tables::kSeriesArea);
  if (direction < 0 ? !series.bof() : !series.eof()) series.skip(direction);
  return series.get("art").text();
}

void showArticle(const std::string& number) {
  static_cast<void>(rt::db::area(tables::kArticleArea).seek(rt::Value(number), false));
}

bool pickArticle(QWidget* owner, const std::vector<PanelColumn>& columns, bool series) {
  rt::db::SelectScope selected(tables::kArticleArea);
  const Scale scale = Scale::widthAndHeight();
  dialogs::AKDialog picker(owner, {10, scale.y(30)}, {scale.x(740), scale.y(460)},
                           {{PresParam::Background, Colour::index(kPickerColour)}});
  picker.setObjectName(QStringLiteral("articlePicker"));
  picker.setTitle("Artikel/Leistung auswählen"_cp850);
  picker.setMaximizeButton(false);
  picker.setFixedBorder(true);
  auto* list = new BrowsePanel(&picker, tables::kArticleArea, PanelPlace::docked(PanelPlace::Edge::Top, 100, 100),
                               picker.fontName());
  list->setObjectName(QStringLiteral("articles"));
  for (const PanelColumn& column : columns) list->fieldDef(column);
  list->display();

  bool escaped = false;
  picker.bindKey(kEnter, [&picker](const Event&) { picker.postClose(); });
  picker.bindKey(fKey(10), [&picker](const Event&) { picker.postClose(); });
  picker.bindKey(kEsc, [&](const Event&) {
    escaped = true;
    picker.postClose();
  });
  if (series) {
    for (int direction : {-1, 1})
      picker.bindKey(fKey(direction < 0 ? 5 : 6), [direction](const Event&) { showArticle(stepSeries(direction)); });
  }
  picker.setEventHandler([&picker, list](const Event& event) {
    if (event.code == Event::kDoubleClick && event.target == list) picker.postClose();
  });
  list->setFocus();
  picker.run();
  return !escaped;
}

}  // namespace invoices
