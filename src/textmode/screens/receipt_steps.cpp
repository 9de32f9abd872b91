#include <optional>
#include <string>

#include "print/print_state.h"
#include "print/screen_frame.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "tables/article_key.h"
#include "tables/article_text.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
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

constexpr int kReceiptArea = 7;

rt::db::WorkArea& articles() { return rt::db::area(tables::kArticleArea); }
rt::db::WorkArea& receipts() { return rt::db::area(kReceiptArea); }

Mask receiptMask() {
  Mask mask = {{6, 5, "Zugangs-Datum ", "datum"}, {7, 5, "Anzahl        ", "anz", 3}};
  addPair(mask, 8, "EK-Preis einz.", var::e_p, 29, 42, 7);
  return mask;
}

// The article work area 6 stands on takes `quantity` into its stock (and,
// with a date, that date as its last receipt), unless another station
// deleted it meanwhile; the receipts' area is selected again.
void addToStock(double quantity, const std::optional<rt::Value>& date = std::nullopt) {
  rt::db::select(tables::kArticleArea);
  if (tables::Satzsperren()) {
    if (date) articles().put("leing", *date);
    articles().put("bestand", articles().get("bestand").num() + quantity);
  }
  rt::db::select(kReceiptArea);
}

// A receipt's store as the clerk is told of it when it is taken back.
std::string receiptStore(std::string_view what) { return std::string(what) + " zu Artikel " + rt::trim(key()); }

// Seeks an article number once typed: its description beside the key, or
// the message and the key asked again.
bool findArticle(const std::string& nr) {
  if (rt::trim(nr).empty()) return false;
  if (groupSearchWord(nr)) {
    rt::db::select(tables::kArticleArea);
    searchArticleGroup();
    rt::db::select(kReceiptArea);
    return true;
  }
  clearFrom(7, 5);
  rt::db::select(tables::kArticleArea);
  // After the key, ending inside the frame.
  constexpr int kAfterKey = 27;
  if (articles().seek(rt::Value(nr))) {
    print::writeInBody(5, 40, kAfterKey, tables::articleText(articles()).first);
    return false;
  }
  print::writeInBody(5, 40, kAfterKey, "Art/Leist " + nr + " nicht vorhanden");
  rt::db::select(kReceiptArea);
  return true;
}

}  // namespace

void UPZART1() {
  clearFrom(5, 0);
  const KeyRule rule{.prompt = "Art-/Leist-Nr ",
                     .valid = articleNumber,
                     .lookup = findArticle,
                     .form = tables::typedArticleKey,
                     .refusal = tables::articleNumberFault};
  if (!askKey(rule)) return;
  rt::db::select(kReceiptArea);
  receipts().seek(rt::Value(key()));
}

// A new receipt books its quantity; a change books the difference to what
// the receipt had booked, with the receipt in one store.
void UPZART2() {
  rt::db::WorkArea& receipt = receipts();
  double booked = 0;
  Entry entry;
  entry.questionRow = 10;
  entry.begin = [&] { booked = creating() ? 0 : receipt.get("anz").num(); };
  entry.pass = [&] { readMask(receiptMask(), receipt); };
  entry.pairCheck = frames::EUROZ2;
  entry.store = [&] {
    static_cast<void>(tables::storeWhole(receiptStore(creating() ? "Zugang" : "Änderung des Zugangs"_cp850), [&] {
      receipt.put("art_lei", key());
      const double quantity = receipt.get("anz").num();
      const rt::Value date = receipt.get("datum");
      articles().seek(rt::Value(key()));
      addToStock(quantity - booked, creating() ? std::optional<rt::Value>(date) : std::nullopt);
      return true;
    }));
  };
  runEntry(entry);
}

void UPZART3() {
  rt::db::select(kReceiptArea);
  showMask(receiptMask(), receipts());
  const char typed = askChangeOrDelete(10, false);
  if (typed != 'j' && typed != 'J') return;
  // The receipt first: one deleted at another station took its quantity
  // from the stock already, and is not changed here.
  if (!tables::Satzsperren()) return setAnswer("n");
  // A change is stored with the receipt once it is confirmed.
  if (!deleting()) return;
  static_cast<void>(tables::storeWhole(receiptStore("Löschen des Zugangs"_cp850), [] {
    addToStock(-receipts().get("anz").num());
    tables::Satzdelete();
    return true;
  }));
}

}  // namespace screens
