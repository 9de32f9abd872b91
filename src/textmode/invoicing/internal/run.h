#pragma once

#include <array>
#include <string>
#include <vector>

#include "rt/core/value.h"
#include "tables/held_lines.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/line_table.h"

namespace invoicing {

enum class Kind { Invoice, Supplement, Statement };

// One run of an editor: the case and section it edits, what the line
// commands leave for the next entry, and the stored lines it loaded, which
// it holds locked until it stores the table in their place.
struct EditorRun {
  explicit EditorRun(Kind kind);

  Kind kind;
  Form form() const { return kind == Kind::Statement ? Form::TwoLines : Form::OneLine; }
  bool statement() const { return kind == Kind::Statement; }
  // The widths of the texts of an entry.
  std::size_t textWidth() const { return statement() ? 35 : 45; }

  // The case number as typed, right-aligned in six places.
  std::string auf = "      ";
  // The section: " " invoice, "2" supplementary invoice, "3" statement.
  std::string nt = " ";
  // The case's laying-out mark, for the linked articles of an invoice.
  std::string zkzoffge = "  ";
  std::string zname, zvorname, zansp_name, zansp_vname;

  // Lines in use as last counted, the next free line, the next screen row.
  int aufzei = 0;
  int merkzei = 0;
  int az = 0;
  // The line a change or insertion prepared for the next entry; 0 appends.
  int aezei = 0;
  // aezei names an empty line that RECHE opened.
  bool insertion = false;
  double sumrech = 0;

  // The command field.
  std::string nrstamm = "      ";
  // A changed line's texts and amount for the next entry whose article is found.
  std::string mbezeich;
  std::string mbezeich2;
  double mpreis = 0;

  tables::HeldLines held{tables::kOrderLineArea};
  // Beside each table line the fields of the stored order line it was loaded
  // from (none for a line entered in this run): what the entry does not
  // change is stored back as it was. It moves with its line.
  std::array<rt::Array, kLines + 1> carried;
};

// The command line and the rule of the line area.
std::string commandLine();
std::string rule();

// AUFBAU: the line area redrawn with the sum, the lines counted into aufzei;
// `lastPage` shows the last page at once, else the first and, when it is
// full, the last after a key.
void AUFBAU(EditorRun& run, bool lastPage = false);
// A line in the list: its place, columns 4 to 71.
void showLine(int row, int number);
void showSum(const EditorRun& run);

}  // namespace invoicing
