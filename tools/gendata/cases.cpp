/*
 * Writes the case table with its insurance and order lines, deriving each value from the case
 * number, so that separate passes agree on a case without reading each other's tables. Line n
 * belongs to case n / lines per case + 1, and deathOf gives the date from which the course of a
 * case is reckoned. Pre-need sets get no course, no payments and no sales. The put functions fill
 * one record in steps, and some read back what an earlier one stored, so their order matters.
 * writeOrderLines also returns the sales per article.
 */
#include <array>
#include <string>

#include "internal/firm.h"
#include "internal/steps.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/core/number.h"
#include "rt/core/value.h"

namespace gendata {

namespace {

using namespace rt::literals;

constexpr long kInsuranceLinesPerCase = 2;

// Wraps round at the end of the list, so a number beyond its length is fine, but the list must not
// be empty: with 16 surnames, 17 picks the second.
template <typename Span>
std::string pick(const Span& choices, long n) {
  return rt::utf8ToCp850(choices[static_cast<std::size_t>(n) % choices.size()]);
}

// A step of the case's course, or nothing while it lies ahead.
rt::Date byNow(const Calendar& calendar, rt::Date day) { return day > calendar.today ? rt::Date() : day; }

// Case numbers start at 1 and spread counts from 0, so case 1 falls on the calendar's first day
// and later cases never die earlier.
rt::Date deathOf(long number, long count, const Calendar& calendar) { return calendar.spread(number - 1, count); }

// What the invoice print and the statement print store in the case, in euro
// as the leading currency has them: the invoice's sections I, II and III and
// the statement's outlays.
void putTotals(Row& a, long number) {
  double sections[4] = {};
  // The position of a section code here is the index into both sections and kFields, so the three
  // must keep the same order, and each code used in the invoice slots must occur here. For case 1,
  // section A adds 380 for article 2820 and 36 for 2830, and 416 lands in RECHBETR1.
  constexpr std::string_view kCodes = " 2A3";
  for (const firm::InvoiceSlot& slot : firm::invoiceSlots())
    sections[kCodes.find(slot.section)] += firm::invoiceArticle(slot, number).price;
  const char* const kFields[] = {"RECHBTR1EU", "RECHBTR2EU", "RECHBETR1", "RECHBETR2"};
  for (std::size_t i = 0; i < 4; ++i) a.put(kFields[i], rt::toCents(sections[i]));
}

void putPerson(Row& a, long number) {
  const bool woman = number % 2 == 0;
  a.put("ANREDE", woman ? "Frau" : "Herr");
  a.put("NAME", pick(firm::surnames(), number));
  // The parity of the number already decides the sex, so halving it makes consecutive women take
  // consecutive names: cases 2, 4 and 6 use positions 1, 2 and 3.
  a.put("VORNAME", woman ? pick(firm::womensNames(), number / 2) : pick(firm::mensNames(), number / 2));
  if (woman) a.put("GEB_NAME", pick(firm::surnames(), number / 3 + 5));
  a.put("STRASSE", pick(firm::streets(), number) + " " + std::to_string(number % 40 + 1));
  a.put("PLZ_ORT", pick(firm::towns(), number / 7));
  a.put("BERUF", woman ? "Rentnerin" : "Rentner");
  // Drops the five digits of the postcode and the blank after them, leaving "Ahlbach" of "37413
  // Ahlbach". Each town must therefore be at least six characters long.
  a.put("GEB_IN", pick(firm::towns(), number / 5).substr(6));
  a.put("FAMSTAND", number % 3 == 0 ? "verh." : "verw.");
  a.put("KONF", number % 3 == 1 ? "rk." : "ev.");
  a.put("STAATSAN", "deutsch");
  a.put("BERATER", std::to_string(number % 3 + 1));
}

// The spouse the forms print and pay out to: a married deceased's living at
// the same address, a widowed one's dead some years before.
void putSpouse(Row& a, long number) {
  const bool husband = number % 2 == 0;
  a.put("EH_NAME", a.get("NAME"));
  a.put("EH_VNAME", husband ? pick(firm::mensNames(), number / 2 + 1) : pick(firm::womensNames(), number / 2 + 1));
  if (!husband) a.put("EH_GEBN", pick(firm::surnames(), number / 3 + 9));
  // Empty in pre-need sets, where putCourse has not run; the spouse then gets no date of birth.
  const rt::Date born = a.get("GEB_DATUM").date();
  // Shifts the birth by up to two years either way, less up to 89 days: in case 8 the spouse is
  // born 365 - 8 = 357 days after the deceased, in case 5 it is 730 + 5 = 735 days before.
  if (!born.empty()) a.put("EH_GEBD", born + static_cast<int>(365 * (number % 5 - 2)) - static_cast<int>(number % 90));
  // A comparison of the beginning also holds if the field's text carries trailing blanks.
  if (a.get("FAMSTAND").text().starts_with("verh.")) {
    a.put("EH_STR", a.get("STRASSE"));
    a.put("EH_ORT", a.get("PLZ_ORT"));
    return;
  }
  const rt::Date died = a.get("GESTORBEN").date();
  // One to nine years and up to 199 days before the deceased: in case 1 that is 730 + 1 = 731
  // days.
  if (!died.empty()) a.put("EH_GEST", died - static_cast<int>(365 * (number % 9 + 1)) - static_cast<int>(number % 200));
}

// The client is the deceased's child and bears the same surname, since putPerson picks it with the
// same number. Two cases in three have a daughter, the others a son.
void putClient(Row& a, long number) {
  const bool daughter = number % 3 != 0;
  a.put("ANSP_ANR", daughter ? "Frau" : "Herrn");
  a.put("ANSP_NAME", pick(firm::surnames(), number));
  a.put("ANSP_VNAME", daughter ? pick(firm::womensNames(), number + 3) : pick(firm::mensNames(), number + 3));
  a.put("ANSP_BEZ", daughter ? "Tochter" : "Sohn");
  a.put("ANSP_STR", pick(firm::streets(), number + 2) + " " + std::to_string(number % 25 + 2));
  a.put("ANSP_ORT", pick(firm::towns(), number / 11));
  a.put("ANSP_TELP", "05521 " + std::to_string(30000 + number % 60000));
  a.put("ANSP_BANKV", "Sparkasse Quellbrunn");
  a.put("ANSP_KTO", std::to_string(1000000 + number));
  a.put("ANSP_BLZ", "26051260");
  // Joined from the two name fields read back from the record, so it has to come after them.
  a.put("ANSP_KTOI", rt::joinedParts(" ", {a.get("ANSP_VNAME").text(), a.get("ANSP_NAME").text()}));
}

// At home, in a care home, or in one of the hospitals of the address register.
void putPlaceOfDeath(Row& a, long number) {
  switch (number % 4) {
    case 0:
      a.put("KZWO", "W");
      a.put("VERST_IN1", "zu Hause");
      // Needs the address that putPerson has stored before.
      a.put("VERST_IN2", a.get("STRASSE"));
      a.put("VERST_IN3", a.get("PLZ_ORT"));
      a.put("UEBERFRIED", "von zu Hause");
      return;
    case 1:
      a.put("KZWO", "H");
      a.put("VERST_IN1", "Seniorenzentrum am Park");
      a.put("VERST_IN2", "Parkstraße 12"_cp850);
      a.put("VERST_IN3", "37412 Quellbrunn");
      a.put("UEBERFRIED", "vom Seniorenzentrum");
      return;
    default: {
      const auto hospitals = firm::hospitals();
      // Dividing by four first lets the hospitals alternate by group: cases 2 and 3 go to the
      // first, cases 6 and 7 to the second.
      const firm::Address& hospital = hospitals[static_cast<std::size_t>(number / 4) % hospitals.size()];
      a.put("KZWO", "K");
      a.put("VERST_KZ", std::string(hospital.key));
      a.put("VERST_IN1", rt::utf8ToCp850(hospital.name1));
      a.put("VERST_IN2", rt::utf8ToCp850(hospital.street));
      a.put("VERST_IN3", rt::utf8ToCp850(hospital.town));
      a.put("UEBERFRIED", "vom " + rt::utf8ToCp850(hospital.shortName));
    }
  }
}

// The funeral and the papers of a case, as far as they lie behind today.
void putCourse(Row& a, long number, long count, const Calendar& calendar) {
  const rt::Date death = deathOf(number, count, calendar);
  // The age runs from 62 to 96 and must use the same formula as JAHRE below. In case 10 it is 72,
  // so the birth lies 26298 + 10 days before the death; the extra days stay under 300 and so add
  // less than a year.
  a.put("GEB_DATUM", death - static_cast<int>(365.25 * (62 + number % 35)) - static_cast<int>(number % 300));
  a.put("GESTORBEN", death);
  a.put("JAHRE", static_cast<double>(62 + number % 35));
  putPlaceOfDeath(a, number);
  a.put("TODESURS", "natürlich"_cp850);
  // Relies on the coffin being the first invoice slot: coffin 1030 is the one for cremation, and
  // it falls to cases 2, 8, 14 and so on.
  const bool cremation = firm::invoiceArticle(firm::invoiceSlots().front(), number).number == "1030";
  a.put("BEST_ART", cremation ? "F" : "E");
  if (!cremation) a.put("SARGTRAE", "4");
  a.put("BEIFRIED", number % 2 == 0 ? "Waldfriedhof Quellbrunn" : "Friedhof Ahlbach");
  a.put("PASTOR", number % 3 == 1 ? "Pfarrer Husemann" : "Pastorin Eilers");
  // The funeral is stored even when it still lies ahead, unlike the dates of the papers below,
  // which go through byNow.
  a.put("BEERD_DAT", death + 6);
  a.put("BEERD_ZEIT", number % 2 == 0 ? 11.0 : 14.3);
  a.put("BEERDTAG", rt::weekdayName((death + 6).dayOfWeek()));
  a.put("KONTO", number % 4 == 0 ? "2" : "1");
  a.put("STATUSTEXT", "Rechnung gestellt");
  a.put("NOTIZ", rt::Value::memo(number % 10 == 0 ? std::string("Angehörige informiert."_cp850) : std::string()));
  const rt::Date invoiced = byNow(calendar, death + 8);
  // Without an invoice date there are no totals and no reminders either.
  if (invoiced.empty()) return;
  a.put("RECH_DAT", invoiced);
  a.put("ABR_DATUM", byNow(calendar, death + 10));
  putTotals(a, number);
  // One case in ten is paid late: reminded, and ever fewer of them dunned.
  if (number % 10 == 3) a.put("ERINN_DAT", byNow(calendar, death + 40));
  // Each condition implies the one before it, so no stage is skipped: case 23 gets the reminder
  // and the first dunning, case 43 also the second, and case 83 all of them. Stages still ahead of
  // today stay empty.
  if (number % 20 == 3) a.put("MAHN1_DAT", byNow(calendar, death + 55));
  if (number % 40 == 3) a.put("MAHN2_DAT", byNow(calendar, death + 70));
  if (number % 80 == 3) a.put("MAHN3_DAT", byNow(calendar, death + 85));
}

// The lines of cases without lines are written marked deleted, as deleting
// a case leaves them.
std::function<bool(long)> deletedLine(long linesPerCase) {
  return [linesPerCase](long n) { return deletedRecord(n) || !caseWithLines(n / linesPerCase + 1); };
}

// Only invoices written in text mode book their own goods and services into
// the articles' sales: those of one case in ten.
bool bookedThisYear(const CaseTables& set, long number, long count, const Calendar& calendar) {
  return !set.preNeed && number % 10 == 0 && deathOf(number, count, calendar).year() == calendar.today.year();
}

// What the turnover and quantity fields hold; beyond them a larger
// installation stops booking.
constexpr double kLargestTurnover = 9999999.99;
constexpr long kLargestQuantity = 9999;

// An article's texts and prices as the order lines take them, converted once.
struct LineArticle {
  rt::Value number, kind, text, statementText, statementText2, vat;
  double euro;
  // Position in firm::articles(), and at the same time in YearSales.
  std::size_t index;
};

// Keeps the order of firm::articles(), so that a position found there is valid here too.
std::vector<LineArticle> lineArticles() {
  std::vector<LineArticle> prepared;
  const auto all = firm::articles();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const firm::Article& article = all[i];
    prepared.push_back({rt::Value(std::string(article.number)), rt::Value(std::string(article.kind)),
                        rt::Value(rt::utf8ToCp850(article.text)), rt::Value(rt::utf8ToCp850(article.statementText)),
                        rt::Value(rt::utf8ToCp850(article.statementText2).substr(0, 15)),
                        rt::Value(std::string(article.vat)), article.price, i});
  }
  return prepared;
}

}  // namespace

// True for cases 501, 1501, 2501 and so on.
bool placeholderCase(long number) { return (number - 1) % 1000 == 500; }

// deletedRecord counts records from 0 and cases count from 1, so case 100 is tested as record 99.
bool caseWithLines(long number) { return !deletedRecord(number - 1) && !placeholderCase(number); }

void writeCases(const CaseTables& set, long count, const Calendar& calendar, const Progress& progress) {
  fill(
      set.cases, count,
      [&](Row& a, long n) {
        const long number = n + 1;
        a.put("AUFTRNR", static_cast<double>(number));
        // A placeholder holds only its number and the two "#" names; everything else stays blank.
        if (placeholderCase(number)) {
          a.put("NAME", "#");
          a.put("ANSP_NAME", "#");
          return;
        }
        // The order counts: putCourse reads the address from putPerson, and putSpouse reads the
        // marital status from putPerson and the dates from putCourse.
        putPerson(a, number);
        putClient(a, number);
        if (!set.preNeed) putCourse(a, number, count, calendar);
        putSpouse(a, number);
      },
      progress);
}

// Writes two lines a case, first the life insurer and then the health insurer: n = 9 is the health
// insurance of case 5, which takes position 5 % 4 = 1 of its list.
void writeInsuranceLines(const CaseTables& set, long count, const Calendar& calendar, const Progress& progress) {
  fill(
      set.insuranceLines, count * kInsuranceLinesPerCase,
      [&](Row& a, long n) {
        const long number = n / kInsuranceLinesPerCase + 1;
        const bool health = n % kInsuranceLinesPerCase == 1;
        const auto choices = health ? firm::healthInsurers() : firm::insurers();
        const firm::Address& insurer = choices[static_cast<std::size_t>(number) % choices.size()];
        a.put("AUFTRNR", static_cast<double>(number));
        a.put("BB", health ? "2" : "1");
        putAddress(a, insurer);
        a.put("KENNZAB", number % 5 == 0 ? "A" : "B");
        if (number % 25 == 0) a.put("EINSCHR", "X");
        a.put("UEB1", std::string("Bei Überweisungen bitten wir um Angabe dieser"_cp850));
        a.put("UEB2",
              "Buchungs-Nr. : " + pick(firm::surnames(), number) + "/" + rt::trimRight(caseNumberText(number)) + ".");
        a.put("ANL1", "1 Vollmacht");
        a.put("ANL2", "1 Sterbeurkunde");
        if (health) {
          a.put("ANL3", insurer.key == "KNAP" ? "1 Antrag" : "1 Rechnung");
          a.put("ANL4", "1 KK.-Karte");
          a.put("ANL5", "1 Kopie des Rentenbescheids");
        } else {
          a.put("ANL3", "1 Versicherungsschein");
        }
        // Less than the invoice, so that the client pays the rest.
        const double policy = health ? 525.0 : 1500.0 + static_cast<double>(number % 8) * 250;
        a.putPair("POL_BETRAG", "POL_BETREU", policy);
        // A pre-need case has no death yet, so the line ends with the policy amount.
        if (set.preNeed) return;
        const rt::Date death = deathOf(number, count, calendar);
        a.put("ERF_DATUM", byNow(calendar, death + 2));
        // One insurer in seven has not paid yet.
        const rt::Date paid = number % 7 == 0 ? rt::Date() : byNow(calendar, death + 30);
        a.put("BEZ_AM", paid);
        // The amount paid follows the date: while that is empty, because the insurer is late or
        // the day lies ahead, nothing counts as paid.
        a.putPair("BEZ_BETRAG", "BEZ_BETREU", paid.empty() ? 0.0 : policy);
      },
      progress, deletedLine(kInsuranceLinesPerCase));
}

YearSales writeOrderLines(const CaseTables& set, long count, const Calendar& calendar, const Progress& progress) {
  const std::vector<LineArticle> articles = lineArticles();
  const auto slots = firm::invoiceSlots();
  const long linesPerCase = static_cast<long>(slots.size());
  const auto deleted = deletedLine(linesPerCase);
  YearSales sales(articles.size());
  fill(
      set.orderLines, count * linesPerCase,
      [&](Row& a, long n) {
        const long number = n / linesPerCase + 1;
        const firm::InvoiceSlot& slot = slots[static_cast<std::size_t>(n % linesPerCase)];
        // invoiceArticle returns a reference into the very array that articles() spans, so the
        // distance between the two addresses is the article's index. A copy of the article would
        // break this.
        const LineArticle& article =
            articles[static_cast<std::size_t>(&firm::invoiceArticle(slot, number) - firm::articles().data())];
        a.put("AUFTRNR", static_cast<double>(number));
        a.put("KENNZ", article.kind);
        a.put("ZEILE", rt::formatNumber(static_cast<double>(n % linesPerCase + 1), 2, 0));
        a.put("ZUGR_Z_ST", article.number);
        a.put("BEZEICH", article.text);
        a.put("BEZEICHF1", article.statementText);
        a.put("BEZEICHF2", article.statementText2);
        a.putPair("BETRAG", "BETRAGEU", article.euro);
        a.put("MWST_SCHL", article.vat);
        a.put("RN", std::string(slot.section));
        // The line is complete by now; the rest only counts sales, and only of the firm's own
        // articles on lines that are not deleted.
        if (!bookedThisYear(set, number, count, calendar) || deleted(n) || article.kind.text() != "1") return;
        Sales& sold = sales[article.index];
        const double euro = rt::toCents(sold.euro + article.euro);
        // The limit is tested in marks, the larger of the two amounts, so it is reached at about
        // 5.11 million euro. Quantity and turnover move together or not at all.
        if (mark(euro) >= kLargestTurnover || sold.quantity >= kLargestQuantity) return;
        ++sold.quantity;
        sold.euro = euro;
      },
      progress, deleted);
  return sales;
}

}  // namespace gendata
