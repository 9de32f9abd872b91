/*
 * Prepares texts for the modal message window and shows them in the dialog font.
 */
#include "dialogs/message_window.h"

#include "dialogs/ak_dialog.h"
#include "rt/console/word_cut.h"
#include "rt/db/workareas.h"
#include "rt/gui/message_window.h"

namespace dialogs {

namespace {

std::string lockedRecordText() {
  return "Datensatz " + std::to_string(rt::db::current().recNo()) + " ist z.Zt. gesperrt!";
}

}  // namespace

std::string ModalFen(std::optional<std::string_view> text, std::optional<std::string_view> title, QWidget* owner,
                     int width, int height) {
  // Only an absent text brings up the locked-record message, which needs a selected table. An
  // empty text is passed on as it is.
  std::string shown = text ? std::string(*text) : lockedRecordText();
  return rt::gui::messageWindow(shown, title.value_or("A C H T U N G !"), owner, {width, height}, withDialogFont({}));
}

std::string namingText(const std::vector<std::string>& pieces) {
  constexpr std::size_t kLineLength = 48;
  std::string text;
  // Separators go between lines, not pieces, so a piece cut into two lines adds two entries to the
  // ";" list.
  for (const std::string& piece : pieces)
    for (const std::string& line : rt::console::wordLines(piece, kLineLength)) text += (text.empty() ? "" : ";") + line;
  return text;
}

}  // namespace dialogs
