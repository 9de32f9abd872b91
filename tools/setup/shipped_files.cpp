#include <QDir>
#include <QFile>

#include <sstream>

#include "rt/core/codepage.h"
#include "rt/gui/text_picture.h"
#include "rt/os/listing.h"
#include "rt/os/whole_file.h"
#include "steps.h"

namespace setup {

namespace {

constexpr std::string_view kStartPicture = "VEK.BMP";

// Help texts (.dbf) are read in the program's code page; the letter
// templates (.txt), like every text file the office edits, are Windows text
// with CR LF line ends.
std::string installedForm(const QString& name, const std::string& utf8) {
  const std::string cp850 = rt::utf8ToCp850(utf8);
  if (name.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive)) return cp850;
  std::string windows;
  for (char c : rt::cp850ToWindows(cp850)) {
    if (c == '\n') windows += '\r';
    windows += c;
  }
  return windows;
}

// The firm's account in the letters that ask for money, a line each for the
// account and the IBAN. A letter holds its words for a firm with an account
// and for one without between marks on lines of their own; the firm's stay.
// Without an account the letter asks to call, so it gives the number to call.
std::string withAccount(const std::string& utf8) {
  if (utf8.find("{{Bankverbindung}}") == std::string::npos) return utf8;
  const shell::Firm firm = shell::firm();
  const std::vector<std::string> account = accountLines(firm);
  const std::string telephone = firm.telephone.empty() ? "" : " unter " + rt::cp850ToUtf8(firm.telephone);
  enum class Part { Both, WithAccount, WithoutAccount } part = Part::Both;
  std::string letter;
  std::istringstream lines(utf8);
  for (std::string line; std::getline(lines, line);) {
    if (line == "{{Mit Konto}}") {
      part = Part::WithAccount;
    } else if (line == "{{Ohne Konto}}") {
      part = Part::WithoutAccount;
    } else if (line == "{{Ende}}") {
      part = Part::Both;
    } else if (part == Part::Both || (part == Part::WithAccount) != account.empty()) {
      if (const std::size_t mark = line.find("{{Telefon}}"); mark != std::string::npos)
        line.replace(mark, std::string_view("{{Telefon}}").size(), telephone);
      if (line != "{{Bankverbindung}}")
        letter += line + "\n";
      else
        for (const std::string& held : account) letter += "    " + rt::cp850ToUtf8(held) + "\n";
    }
  }
  return letter;
}

}  // namespace

void installShippedFiles(const Progress& progress) {
  const QDir shipped(QStringLiteral(":/shipped"));
  for (const QString& name : shipped.entryList(QDir::Files, QDir::Name)) {
    const std::string target = std::string(kDataDirectory) + name.toStdString();
    if (rt::os::fileExists(target)) continue;
    QFile file(shipped.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) cannotWrite(target);
    if (progress) progress(name.toStdString());
    if (!rt::os::writeWholeFile(target, installedForm(name, withAccount(file.readAll().toStdString()))))
      cannotWrite(target);
  }
}

void makeStartPicture(const Progress& progress) {
  const std::string target = std::string(kDataDirectory) + std::string(kStartPicture);
  if (rt::os::fileExists(target)) return;
  if (progress) progress(kStartPicture);
  const shell::Firm firm = shell::firm();
  if (!rt::gui::writeTextPicture(target, {firm.name, shell::firmStreet(), shell::firmTown()}, {1024, 640}))
    cannotWrite(target);
}

}  // namespace setup
