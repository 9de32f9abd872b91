/*
 * Opens one of two fixed sets of seven tables into work areas 1 to 7, as a mask held in a memory
 * variable says, and turns case numbers into index keys. The form of a key depends on the table
 * standing in area 1, so the set has to be opened before a key is made for it.
 */
#include "tables/table_sets.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"
#include "tables/value_names.h"
#include "tables/work_areas.h"

namespace tables {

namespace {

struct Member {
  const char* table;
  std::vector<const char*> indexes;
};

using TableSet = std::array<Member, 7>;

const TableSet kCases = {{
    {"best", {"xauftrnr", "xname"}},
    {"vv", {"xvvauf"}},
    {"auftr", {"xaufauf"}},
    {"arb", {"xarbauf"}},
    {"vers", {"xverskz"}},
    {"art", {"xart_lei"}},
    {"lzu", {"xlzu"}},
}};

const TableSet kPreNeed = {{
    {"vbest", {"xvauftrn"}},
    {"vvv", {"xvvvauf"}},
    {"vauftr", {"xvaufauf"}},
    {"varb", {"xvarbauf"}},
    {"vers", {"xverskz"}},
    {"art", {"xart_lei"}},
    {"lzu", {"xlzu"}},
}};

// Works on the selected area. The first index listed comes with the table and orders it; the
// others are added behind it.
void open(const Member& member) {
  DBaufmachen(member.table, member.indexes.front(), "S");
  for (std::size_t i = 1; i < member.indexes.size(); ++i) rt::db::current().openIndex(indexName(member.indexes[i]));
}

void openSet(const TableSet& set) {
  // A mask that is missing or not text counts as empty: nothing is opened and the selection stays.
  const rt::Value* mask = rt::memvars().find(var::schdat);
  const std::string schdat = mask && mask->isText() ? mask->text() : std::string();
  for (std::size_t n = 0; n < set.size() && n < schdat.size(); ++n) {
    if (schdat[n] != '1') continue;
    // Positions count from 0 and areas from 1: "1100100" opens areas 1, 2 and 5 and leaves 5
    // selected.
    rt::db::select(static_cast<int>(n) + 1);
    open(set[n]);
  }
}

}  // namespace

void DATEI() { openSet(kCases); }

void VDATEI() { openSet(kPreNeed); }

bool isPreNeed() { return rt::upper(rt::db::area(kCaseArea).alias()).starts_with("VBEST"); }

std::string caseNumberKey(double number) {
  const rt::Number value{number};
  return isPreNeed() ? rt::expr::strZero(value, 6, 0) : rt::expr::str(value, 6, 0);
}

std::string typedCaseKey(std::string_view typed) {
  const std::string digits = rt::trim(typed);
  // A key has six places, so "1234567" stays as typed.
  const bool number = !digits.empty() && digits.size() <= 6 &&
                      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  return number ? caseNumberKey(rt::expr::val(digits).value) : std::string(typed);
}

rt::console::Binding orderNumberEntry(rt::console::Binding stored) {
  return {[get = stored.get] {
            const rt::Value value = get();
            if (!value.isText()) return value;
            const std::string& text = value.text();
            // A field of blanks has no first non-blank; its length is taken instead, and all
            // blanks move to the end.
            const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
            return rt::Value(text.substr(start) + std::string(start, ' '));
          },
          [set = stored.set](const rt::Value& typed) {
            set(typed.isText() ? rt::Value(typedCaseKey(typed.text())) : typed);
          },
          stored.recordField};
}

}  // namespace tables
