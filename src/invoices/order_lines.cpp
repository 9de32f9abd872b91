/*
 * Sorts invoice lines into sections, keeps the section totals and inserts blank lines into the
 * selected table. The section comes either from a stored code (sectionOf) or from an article's
 * kind (kindSection), and InvoiceSums::add books an amount under it. R3SatzEinfg rebuilds the
 * table from record images taken by R3SatzLese, so record numbers change with an insertion.
 */
#include "invoices/order_lines.h"

#include <vector>

#include "invoices/line_values.h"
#include "invoices/scratch_table.h"
#include "rt/core/number.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/settings.h"
#include "tables/opener.h"

namespace invoices {

Section sectionOf(std::string_view rn) {
  // The letter is tested before the code is read as a number. Blank and 1 then give I, 2 gives II,
  // and 3 gives None.
  if (rn == "A") return Section::III;
  const double value = val(rn);
  if (value < 2) return Section::I;
  return value == 2 ? Section::II : Section::None;
}

Section kindSection(std::string_view kennz) {
  const double value = val(kennz);
  if (value < 2) return Section::I;
  return value == 2 ? Section::II : Section::None;
}

// Kind 3 gives code 2 here, although kindSection counts it in no section.
std::string kindSectionCode(std::string_view kennz) { return val(kennz) < 2 ? " " : "2"; }

void InvoiceSums::add(Section section, double amount) {
  // Rounding after each step keeps repeated adding and subtracting from leaving fractions of a
  // cent. Amounts without a section are dropped.
  switch (section) {
    case Section::I: I = rt::toCents(I + amount); break;
    case Section::II: II = rt::toCents(II + amount); break;
    case Section::III: III = rt::toCents(III + amount); break;
    case Section::None: break;
  }
}

std::string articleSection(std::string_view kennz, std::string_view artLei) {
  const double number = val(artLei);
  // A substring test of the group in the letters: a blank group is in none.
  const auto among = [kennz](std::string_view letters) {
    // find reports an empty string at position 0, so an empty group has to be ruled out first.
    return !kennz.empty() && letters.find(kennz) != std::string_view::npos;
  };
  // Group A with article 2850 gives A, K with 2900 gives 2, and A with 2900 gives a blank.
  if (among("A") && number >= 2800 && number < 2900) return "A";
  if (among("EKZ") && number > 2899) return "2";
  return " ";
}

double leadingAmount(const rt::db::WorkArea& lines) {
  // The setting holds the name of the amount field; without a usable name the amount counts as 0.
  const std::string field = rt::trim(shell::settingText(shell::var::b_g));
  return field.empty() || !lines.hasField(field) ? 0 : lines.get(field).num();
}

rt::Array R3SatzLese() {
  const rt::db::WorkArea& lines = rt::db::current();
  rt::Array image;
  for (int n = 1; n <= lines.fieldCount(); ++n) image.push_back(lines.get(n));
  return image;
}

void R3SatzEinfg(rt::db::RecNo nRec) {
  rt::db::WorkArea& lines = rt::db::current();
  std::vector<rt::Array> images;
  {
    DeletedShown shown;
    // The new record supplies the image of a blank line and, as part of the table, also stays
    // behind as its last line.
    tables::Satzappend();
    const rt::Array blank = R3SatzLese();
    for (lines.goTop(); !lines.eof(); lines.skip()) {
      if (lines.deleted()) continue;
      if (lines.recNo() == nRec) images.push_back(blank);
      images.push_back(R3SatzLese());
    }
    lines.zap();
    for (const rt::Array& image : images) {
      tables::Satzappend();
      putImage(lines, image);
    }
    lines.commit();
  }
  lines.goTo(nRec);
}

}  // namespace invoices
