/*
 * Carries one own-stock line over to the figures of its article. book finds the article, reads the
 * numbers linked to it and passes each record found to change, which takes the lock and writes.
 * One signed step, -1 for a sale and 1 for taking it back, drives all the figures, so both
 * directions run through the same code.
 */
#include "textmode/invoicing/internal/bookings.h"

#include <vector>

#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "tables/article_key.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoicing {

namespace {

// Stock goes down with a sale, the yearly quantity and turnover up.
void change(rt::db::WorkArea& articles, int stock, const shell::MoneyPair* turnover) {
  // A record that yields no lock is passed over, and the caller is not told.
  const std::optional<rt::db::RecordLock> lock = tables::lockedRecord();
  if (!lock) return;
  articles.put("bestand", articles.get("bestand").num() + stock);
  // A sale has stock -1: 10 in stock become 9, and a yearly quantity of 0 becomes 1.
  articles.put("mgjahr", articles.get("mgjahr").num() - stock);
  if (turnover == nullptr) return;
  articles.put("umsatz", rt::toCents(articles.get("umsatz").num() - stock * turnover->dm));
  articles.put("umsatzeu", rt::toCents(articles.get("umsatzeu").num() - stock * turnover->eur));
}

std::vector<std::string> linkedArticles(const rt::db::WorkArea& articles, const std::string& layingOut) {
  const std::string blanket = articles.get("prdecke").text();
  if (rt::trim(blanket).empty() || layingOut == "OA") return {};
  if (layingOut == "GE") return {blanket};
  return {blanket, articles.get("prkleid").text(), articles.get("prstrumpfe").text()};
}

}  // namespace

void book(Booking booking, std::string_view article, shell::MoneyPair amount,
          const std::optional<std::string>& layingOut) {
  const int stock = booking == Booking::Sale ? -1 : 1;
  const rt::db::SelectScope selected(tables::kArticleArea);
  rt::db::WorkArea& articles = rt::db::current();
  if (!articles.seek(rt::Value(tables::typedArticleKey(article)))) return;
  // Read while the article is still the current record, because the seeks below move away from it.
  const std::vector<std::string> linked = layingOut ? linkedArticles(articles, *layingOut) : std::vector<std::string>{};
  change(articles, stock, &amount);
  for (const std::string& number : linked)
    if (articles.seek(rt::Value(tables::typedArticleKey(number)))) change(articles, stock, nullptr);
}

}  // namespace invoicing
