#include "rt/gui/message_box.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "rt/gui/internal/answer_keys.h"
#include "rt/gui/text.h"

namespace rt::gui {

namespace {

struct ButtonSpec {
  Answer answer;
  const char* caption;
  const char* objectName;
  QMessageBox::ButtonRole role;
};

constexpr ButtonSpec kOk{Answer::Ok, "OK", "ok", QMessageBox::AcceptRole};
constexpr ButtonSpec kCancel{Answer::Cancel, "&Abbrechen", "cancel", QMessageBox::RejectRole};
constexpr ButtonSpec kYes{Answer::Yes, "&Ja", "yes", QMessageBox::YesRole};
constexpr ButtonSpec kNo{Answer::No, "&Nein", "no", QMessageBox::NoRole};

std::vector<ButtonSpec> buttonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {kOk};
    case Buttons::OkCancel: return {kOk, kCancel};
    case Buttons::YesNo: return {kYes, kNo};
    case Buttons::YesNoCancel: return {kYes, kNo, kCancel};
  }
  return {kOk};
}

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// A Yes/No question has no way out but its answers: Esc or the close button
// must not answer No for the user, which may end the program.
class QuestionBox : public QMessageBox {
 public:
  QuestionBox(QWidget* owner, bool escapable) : QMessageBox(owner), escapable_(escapable) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && !escapable_) return;
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (!escapable_) return event->ignore();
    QMessageBox::closeEvent(event);
  }

 private:
  bool escapable_;
};

// The window manager elides a title wider than its window: the box makes room
// for its title beside the title bar's buttons (the title is drawn bold).
void makeRoomForTitle(QMessageBox& box) {
  constexpr int kTitleBarButtons = 100;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 6 / 5 + kTitleBarButtons;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// The title stands over the text, bold, where a window manager that shortens
// titles or shows no title bar cannot take it away: the question's first half
// is often there ("Programm sofort beenden." over "Bestätigen mit J?").
void headWithTitle(QMessageBox& box) {
  const QString title = box.windowTitle();
  if (title.trimmed().isEmpty() || box.text().contains(title.trimmed())) return;
  box.setInformativeText(title);
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* heading = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
  if (grid == nullptr || text == nullptr || heading == nullptr) return;
  heading->setTextFormat(Qt::PlainText);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  const int textAt = grid->indexOf(text);
  const int headingAt = grid->indexOf(heading);
  if (textAt < 0 || headingAt < 0) return;
  int textRow = 0, headingRow = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(textAt, &textRow, &column, &rows, &columns);
  grid->getItemPosition(headingAt, &headingRow, &column, &rows, &columns);
  grid->removeWidget(text);
  grid->removeWidget(heading);
  grid->addWidget(heading, textRow, column, rows, columns);
  grid->addWidget(text, headingRow, column, rows, columns);
}

// A text breaks between words only: the box is at least as wide as its
// longest word and what stands left of the text, where the screen has room,
// so that nothing is cut. A line that names a path is not broken at all,
// since a path would break at its hyphens.
void fitLongestWord(QMessageBox& box) {
  constexpr int kBesideText = 60;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (grid == nullptr || text == nullptr) return;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  // A word that begins as a host path, a drive path or a share does, parenthesised or not.
  static const QRegularExpression path(QStringLiteral("(^|[\\s(\"])(/|[A-Za-z]:\\\\|\\\\\\\\)"));
  int widest = 0;
  for (const QString& line : box.text().split(QLatin1Char('\n'))) {
    if (line.contains(path)) {
      widest = std::max(widest, text->fontMetrics().horizontalAdvance(line));
      continue;
    }
    for (const QString& word : line.split(blanks, Qt::SkipEmptyParts))
      widest = std::max(widest, text->fontMetrics().horizontalAdvance(word));
  }
  widest += box.iconPixmap().width() + kBesideText;
  const QScreen* screen = box.screen();
  const int room = screen != nullptr ? screen->availableGeometry().width() * 9 / 10 : widest;
  grid->addItem(new QSpacerItem(std::min(widest, room), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                0, 1, grid->columnCount());
}

Answer ask(QWidget* owner, std::string_view text, std::string_view title, Buttons buttons, Icon icon,
           std::optional<Answer> defaultButton, Asking asking) {
  QuestionBox box(owner != nullptr ? owner->window() : nullptr, buttons != Buttons::YesNo);
  box.setObjectName(QStringLiteral("messageBox"));
  // Without a title of its own the window manager would show the program file's name.
  box.setWindowTitle(title.empty() ? QStringLiteral("Hinweis") : toQt(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(toQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setIcon(qtIcon(icon));
  std::vector<ButtonSpec> specs = buttonsOf(buttons);
  std::vector<QPushButton*> added;
  for (const ButtonSpec& spec : specs) {
    QPushButton* button = box.addButton(QString::fromUtf8(spec.caption), spec.role);
    button->setObjectName(QString::fromLatin1(spec.objectName));
    added.push_back(button);
    if (spec.answer == defaultButton.value_or(specs.front().answer)) box.setDefaultButton(button);
    if (spec.answer == Answer::Cancel || buttons == Buttons::Ok) box.setEscapeButton(button);
  }
  if (!title.empty()) headWithTitle(box);
  fitLongestWord(box);
  makeRoomForTitle(box);
  askShielded(box, asking);
  for (std::size_t i = 0; i < specs.size(); ++i)
    if (box.clickedButton() == added[i]) return specs[i].answer;
  return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

}  // namespace

Answer messageBox(QWidget* owner, std::string_view text, std::string_view title, Buttons buttons, Icon icon,
                  std::optional<Answer> defaultButton, Coming coming) {
  const bool onItsOwn = coming == Coming::OnItsOwn || buttons == Buttons::Ok;
  return ask(owner, text, title, buttons, icon, defaultButton, onItsOwn ? Asking::OnItsOwn : Asking::Question);
}

Answer lastWarning(QWidget* owner, std::string_view text, std::string_view title, Buttons buttons, Icon icon) {
  return ask(owner, text, title, buttons, icon, std::nullopt, Asking::LastWarning);
}

void alert(QWidget* owner, std::string_view text, std::string_view title) {
  messageBox(owner, text, title, Buttons::Ok, Icon::Information);
}

}  // namespace rt::gui
