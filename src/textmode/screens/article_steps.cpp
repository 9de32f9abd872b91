/*
 * Asks for an article number, then either takes in a new or changed article or shows an existing
 * one. UPART1 reads the key and seeks its record, with a detour into a list of articles by group.
 * UPART2 and UPART3 build their masks from the same helpers, so a row moved or added there changes
 * entry and display alike. The key typed in the first step is shared state: the entry step writes
 * it into the record and then blanks it.
 */
#include <string>

#include "print/print_state.h"
#include "print/print_values.h"
#include "print/vat_shares.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "tables/article_key.h"
#include "tables/article_text.h"
#include "tables/key_claim.h"
#include "tables/work_areas.h"
#include "textmode/frames/frames.h"
#include "textmode/screens/internal/article_screens.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/value_names.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

rt::db::WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

Mask groupAndCode(bool hints) {
  Mask mask = {{6, 5, "Art.-Gruppe   ", "kennz"}, {7, 5, "Rech-Gruppe   ", "ausg"}};
  // Entries without a field name are plain text. The hints are wanted during entry only; the
  // display leaves them out.
  if (hints) {
    mask.push_back({6, 23, "<--- Buchstaben"});
    mask.push_back({7, 23, "<--- Zahlen 1/2"});
  }
  return mask;
}

// A code beginning with 1 yields row 8 only, one beginning with 2 yields rows 9 and 10, and an
// empty code yields all three. Any other code, such as "3", yields no row at all, which is why
// UPART2 checks the code before it calls this.
Mask descriptions(std::string_view code) {
  Mask mask;
  if (code.empty() || code.starts_with("1")) mask.push_back({8, 5, "Eigenleistung ", "bez"});
  if (code.empty() || code.starts_with("2")) {
    mask.push_back({9, 5, "Fremdleistung ", "bezf1"});
    mask.push_back({10, 5, std::string(14, ' '), "bezf2"});
  }
  return mask;
}

// Rows 11 to 23 of the mask and the display.
Mask prices() {
  Mask mask;
  addPair(mask, 11, "EK-Preis      ", var::e_p_s, 29, 42, 8);
  addPair(mask, 12, "VK-Preis      ", var::v_p_s, 29, 42, 8);
  mask.push_back({13, 5, std::string("MWST-Schlüssel"_cp850), "mwst_schl"});
  mask.push_back({13, 23, "<--- " + print::VatShares::keyHint()});
  addPair(mask, 14, "Umsatz        ", var::u_z, 31, 46, 10);
  mask.insert(mask.end(), {
                              {15, 5, "Jahres-Verkauf", "mgjahr", 4},
                              {16, 5, "Bestand       ", "bestand", 4},
                              {17, 5, "Mind-Bestand  ", "mind_best", 4},
                              {18, 5, "Lieferant     ", "lief"},
                              {19, 5, "Lief-Bezeichn.", "liefbez"},
                              {20, 5, "Letz. Eingang ", "leing"},
                              {21, 5, "Progr:Decke   ", "prdecke"},
                              {22, 5, "      Kleid   ", "prkleid"},
                              {23, 5, std::string("      Strümpfe"_cp850), "prstrumpfe"},
                          });
  return mask;
}

}  // namespace

// Both bounds are included: 1000 and 999999 pass, 999 and 1000000 do not.
bool articleNumber(const std::string& nr) { return numberIn(nr) >= 1000 && numberIn(nr) <= 999999; }

// The three blanks after the letter matter: "h" alone in a padded key field is a search, while
// "h12" is not.
bool groupSearchWord(const std::string& nr) { return nr.starts_with("h   ") || nr.starts_with("H   "); }

void searchArticleGroup() {
  std::string letter = " ";
  clearFrom(7, 0);
  Sage(7, 5, "Artikel-Gruppe     : ");
  rt::console::Console& console = rt::console::console();
  console.addField(7, 27, {[&] { return rt::Value(letter); }, [&](const rt::Value& v) { letter = v.text(); }});
  console.read();
  // The filter below compares case-sensitively, so the letter is raised to upper case, matching
  // how UPART2 stores the group. The trim turns a blank answer into an empty string, which is
  // found in every group, so plain Enter lists all articles.
  letter = rt::trimRight(rt::upper(letter));
  listMatches(
      articles(), {},
      [&](const rt::db::WorkArea& article) { return article.get("kennz").text().find(letter) != std::string::npos; },
      [](const rt::db::WorkArea& article) {
        return article.get("art_lei").text() + "  " + tables::articleText(article).first;
      });
}

void UPART1() {
  clearFrom(5, 0);
  const KeyRule rule{.prompt = "Art-/Leist-Nr ",
                     .valid = articleNumber,
                     .lookup =
                         [](const std::string& nr) {
                           // False hands the input back as an ordinary number; true reports that
                           // it was a search word and has been dealt with here.
                           if (!groupSearchWord(nr)) return false;
                           searchArticleGroup();
                           return true;
                         },
                     .form = tables::typedArticleKey,
                     .refusal = tables::articleNumberFault};
  if (askKey(rule)) seekKey(key());
}

void UPART2() {
  rt::db::WorkArea& article = articles();
  Entry entry;
  entry.pass = [&] {
    // Repeats until the code begins with 1 or 2, because the next mask depends on it: with "2" the
    // user is asked for the two lines of row 9 and 10, not for row 8.
    do {
      readMask(groupAndCode(true), article);
    } while (!article.get("ausg").text().starts_with("1") && !article.get("ausg").text().starts_with("2"));
    Mask mask = descriptions(article.get("ausg").text());
    const Mask rest = prices();
    mask.insert(mask.end(), rest.begin(), rest.end());
    readMask(mask, article);
  };
  entry.pairCheck = frames::EURO2;
  entry.store = [&] {
    article.put("kennz", rt::upper(article.get("kennz").text()));
    // The claim receives only the record, so the number has to be in it beforehand.
    article.put("art_lei", key());
    // Another station may have stored the number since step 1 found it free.
    if (!tables::claimKey(article)) {
      clearFrom(5, 0);
      Sage(7, 5, print::textValue(var::ftextda, ""));
      pause(rt::console::Coming::OnItsOwn);
    }
    // Reached whether the claim succeeded or not, so the number is not kept as the key after a
    // refusal either.
    blankKey();
  };
  runEntry(entry);
}

void UPART3() {
  rt::db::WorkArea& article = articles();
  Mask mask = groupAndCode(false);
  // The empty code selects all description rows, so the display does not depend on what the record
  // holds in "ausg".
  const Mask rest[] = {descriptions({}), prices()};
  for (const Mask& part : rest) mask.insert(mask.end(), part.begin(), part.end());
  showMask(mask, article);
  askChangeOrDelete(24);
}

}  // namespace screens
