/*
 * Writes the registers from the fixed lists of the firm: addresses, articles, stock receipts and
 * the invoice series. Each writer passes fill() a function that turns record number n into a list
 * entry, so a table follows the order of its list. Articles and receipts share the purchase price
 * and the receipt days, which keeps the two tables in agreement.
 */
#include <string>

#include "internal/firm.h"
#include "internal/steps.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"

namespace gendata {

namespace {

constexpr long kReceiptsPerArticle = 20;
constexpr double kPurchaseShare = 0.45;

// Replaces fill()'s default, which marks every hundredth record deleted; a register keeps all its
// entries.
bool keepAll(long) { return false; }

const firm::Article& articleAt(long n) { return firm::articles()[static_cast<std::size_t>(n)]; }

std::vector<const firm::Article*> stockedArticles() {
  std::vector<const firm::Article*> stocked;
  for (const firm::Article& article : firm::articles())
    if (article.stocked) stocked.push_back(&article);
  return stocked;
}

// A price of 10.00 gives 4.50. Used for the article and for its receipts, so both show the same
// purchase price.
double purchasePrice(const firm::Article& article) { return rt::toCents(article.price * kPurchaseShare); }

// Receipt k of an article: one every four months, the last three weeks ago.
rt::Date receiptDay(const Calendar& calendar, long k) {
  // k runs from 0 to 19. Receipt 19 lies 21 days back, and receipt 0 lies 21 + 19 * 120 = 2301
  // days back, still inside the calendar's 3650 days.
  return calendar.today - 21 - static_cast<int>((kReceiptsPerArticle - 1 - k) * 120);
}

}  // namespace

// Holds just the fields that an insurance line shares with the register; writeAddresses adds the
// phone and the group itself.
void putAddress(Row& a, const firm::Address& address) {
  a.put("VERSKZ", std::string(address.key));
  a.put("NAME1", rt::utf8ToCp850(address.name1));
  a.put("NAME2", rt::utf8ToCp850(address.name2));
  a.put("STRASSE", rt::utf8ToCp850(address.street));
  a.put("PLZ_ORT", rt::utf8ToCp850(address.town));
  a.put("ABRNAME", rt::utf8ToCp850(address.shortName));
}

void writeAddresses() {
  const auto addresses = firm::addresses();
  fill(
      "vers", static_cast<long>(addresses.size()),
      [&](Row& a, long n) {
        const firm::Address& address = addresses[static_cast<std::size_t>(n)];
        putAddress(a, address);
        a.put("TEL", std::string(address.phone));
        a.put("GRUPPE", std::string(address.group));
      },
      {}, keepAll);
}

void writeArticles(const YearSales& sales, const Calendar& calendar) {
  fill(
      "art", static_cast<long>(firm::articles().size()),
      [&](Row& a, long n) {
        const firm::Article& article = articleAt(n);
        a.put("ART_LEI", std::string(article.number));
        a.put("KENNZ", std::string(article.group));
        a.put("AUSG", std::string(article.kind));
        a.put("BEZ", rt::utf8ToCp850(article.text));
        a.put("BEZF1", rt::utf8ToCp850(article.statementText));
        a.put("BEZF2", rt::utf8ToCp850(article.statementText2));
        a.put("MWST_SCHL", std::string(article.vat));
        a.putPair("VK_PREIS", "VK_PREISEU", article.price);
        a.putPair("EK_PREIS", "EK_PREISEU", purchasePrice(article));
        // The sales stand in the order of firm::articles(), so n finds both. at() throws if the
        // list is shorter than the register.
        const Sales& sold = sales.at(static_cast<std::size_t>(n));
        a.put("MGJAHR", static_cast<double>(sold.quantity));
        a.putPair("UMSATZ", "UMSATZEU", sold.euro);
        // Services and other articles not kept on the shelf end here, without stock, supplier or
        // last receipt.
        if (!article.stocked) return;
        // Some at or below their minimum, so that the reorder list has lines.
        a.put("BESTAND", static_cast<double>(n * 7 % 15));
        // The stock above runs from 0 to 14: n = 1 gives 7, above this minimum, and n = 7 gives 49
        // % 15 = 4, below it.
        a.put("MIND_BEST", 5.0);
        a.put("LIEF", "SW01");
        a.put("LIEFBEZ", "Sargwerk Weser");
        // The same day as the article's newest record in the stock receipts.
        a.put("LEING", receiptDay(calendar, kReceiptsPerArticle - 1));
        if (article.group != "S") return;
        a.put("PRDECKE", "1220");
        a.put("PRKLEID", "1210");
        a.put("PRSTRUMPFE", "1230");
      },
      {}, keepAll);
}

void writeStockReceipts(const Calendar& calendar) {
  const std::vector<const firm::Article*> stocked = stockedArticles();
  fill(
      "lzu", static_cast<long>(stocked.size()) * kReceiptsPerArticle,
      [&](Row& a, long n) {
        // Twenty records in a row belong to one article: record 45 is receipt 5 of the stocked
        // article at index 2.
        const firm::Article& article = *stocked[static_cast<std::size_t>(n / kReceiptsPerArticle)];
        a.put("ART_LEI", std::string(article.number));
        a.put("DATUM", receiptDay(calendar, n % kReceiptsPerArticle));
        // Quantities repeat as 5, 10, 15 and 20.
        a.put("ANZ", static_cast<double>(5 + n % 4 * 5));
        a.putPair("EKP", "EKPEU", purchasePrice(article));
      },
      {}, keepAll);
}

// The series follows a case's invoice line by line, and stops at the
// coffin, the urn and the fees, where the clerk chooses.
void writeSeries() {
  const auto slots = firm::invoiceSlots();
  fill(
      "serie", static_cast<long>(slots.size()),
      [&](Row& a, long n) {
        // A slot may offer several articles; the series takes the first, so a slot needs at least
        // one.
        const firm::Article& article = firm::article(slots[static_cast<std::size_t>(n)].alternatives.front());
        a.put("ZEILE", static_cast<double>(n + 1));
        a.put("ART", std::string(article.number));
        a.put("B1", rt::utf8ToCp850(article.text));
        a.put("BEZF1", rt::utf8ToCp850(article.statementText));
        a.putPair("VK_PR", "VK_PREU", article.price);
        if (article.group == "S" || article.group == "U" || article.group == "A") a.put("STOP", "x");
      },
      {}, keepAll);
}

}  // namespace gendata
