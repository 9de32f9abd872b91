/*
 * Fills the appointment table and the cash book with made-up but repeatable records, each derived
 * from its running number n. The cash book is written in three passes: the booking texts, the
 * entries, and the closing balance of each day booked. A Till carries the balance from entry to
 * entry, and entry reads it to decide on bank transfers, so the entries have to be produced in
 * ascending n and the balances written last.
 */
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "internal/firm.h"
#include "internal/steps.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"

namespace gendata {

namespace {

using namespace rt::literals;

struct BookingText {
  std::string_view number;
  std::string_view text;
};

constexpr std::array<BookingText, 10> kBookingTexts = {{
    {"10", "Barzahlung Rechnung"},
    {"11", "Anzahlung Bestattung"},
    {"12", "Barzahlung Kostenrechnung"},
    {"20", "Friedhofsgebühren bar"},
    {"21", "Standesamt Gebühren"},
    {"30", "Porto"},
    {"31", "Bürobedarf"},
    {"40", "Trinkgeld Sargträger"},
    {"50", "Einzahlung auf Bankkonto"},
    {"60", "Bargeld von der Bank"},
}};

// An unknown number falls back to the first text, "Barzahlung Rechnung".
const BookingText& bookingText(std::string_view number) {
  for (const BookingText& text : kBookingTexts)
    if (text.number == number) return text;
  return kBookingTexts.front();
}

// The cash in the till, and its balance at the end of each day booked.
class Till {
 public:
  double balance() const { return balance_; }
  // A change of day closes the day before with its last balance, so entries must arrive in date
  // order or a day would be closed twice. Rounding after each entry keeps fractions of a cent from
  // piling up.
  void book(rt::Date day, double euro) {
    if (!day_.empty() && day != day_) closings_.emplace_back(day_, balance_);
    day_ = day;
    balance_ = rt::toCents(balance_ + euro);
  }
  // The day still open has no closing yet, so it is added to a copy; the till itself stays
  // unchanged and can go on booking.
  std::vector<std::pair<rt::Date, double>> closings() const {
    auto all = closings_;
    if (!day_.empty()) all.emplace_back(day_, balance_);
    return all;
  }

 private:
  double balance_ = 0;
  rt::Date day_;
  std::vector<std::pair<rt::Date, double>> closings_;
};

// What entry n books: its text, and the receipt (above 0) or payment (below).
// Receipts come from the clients of cases; when the till holds much, the
// surplus goes to the bank.
using Booking = std::pair<std::string_view, double>;
Booking entry(long n, double balance) {
  switch (n % 10) {
    case 0:
    case 1:
    case 2: return {"10", 200.0 + static_cast<double>(n * 37 % 1300)};
    case 3: return {"11", n % 20 == 3 ? 1000.0 : 500.0};
    case 4: return {"12", 50.0 + static_cast<double>(n * 13 % 400)};
    case 5: return {"20", -(40.0 + static_cast<double>(n % 160))};
    case 6: return {"21", -12.0 * static_cast<double>(n % 3 + 1)};
    case 7: return {"30", -(2.5 + static_cast<double>(n % 20))};
    case 8: return n % 20 == 8 ? Booking{"40", -20.0} : Booking{"31", -14.9};
    default:
      // Pays in whole hundreds and leaves between 500 and 600 in the till: at a balance of 1730,
      // 1230 / 100 is cut to 12, so 1200 goes to the bank and 530 stays.
      if (balance > 1500) return {"50", -std::floor((balance - 500) / 100) * 100};
      return {"60", 1000.0};
  }
}

void writeBookingTexts() {
  fill(
      "kbtext", static_cast<long>(kBookingTexts.size()),
      [](Row& a, long n) {
        const BookingText& text = kBookingTexts[static_cast<std::size_t>(n)];
        a.put("TXNR", std::string(text.number));
        a.put("TX", rt::utf8ToCp850(text.text));
      },
      {}, [](long) { return false; });
}

void writeBalances(const std::vector<std::pair<rt::Date, double>>& closings) {
  fill(
      "kbbetrag", static_cast<long>(closings.size()),
      [&](Row& a, long n) {
        const auto& [day, euro] = closings[static_cast<std::size_t>(n)];
        a.put("DATUM", day);
        a.putPair("BETRAG", "BETRAGEU", euro);
      },
      {}, [](long) { return false; });
}

}  // namespace

void writeAppointments(long count, long cases, const Calendar& calendar, const Progress& progress) {
  // The calendar runs two months ahead, so that the start-up list has days to show.
  constexpr int kAhead = 60;
  fill(
      "term", count,
      [&](Row& a, long n) {
        // Spreads the appointments evenly over the case numbers, which start at 1: with 10
        // appointments and 40 cases, n = 3 belongs to case 13. The guard avoids a division by
        // zero.
        const long number = n * cases / (count > 0 ? count : 1) + 1;
        const std::string name =
            rt::utf8ToCp850(firm::surnames()[static_cast<std::size_t>(number) % firm::surnames().size()]);
        std::string text;
        switch (n % 6) {
          case 0: text = "Beratungsgespräch mit Angehörigen"_cp850; break;
          case 1: text = "Trauerfeier Friedhofskapelle, " + name; break;
          case 2: text = "Überführung Marien-Hospital"_cp850; break;
          case 3: text = "Grabmacher bestellen"; break;
          case 4: text = "Heute erinnern: " + name + "/" + caseNumberText(number); break;
          default: text = "Urnenbeisetzung Waldfriedhof, " + name; break;
        }
        a.put("DATUM", calendar.spread(n, count, kAhead));
        a.put("TX", text);
        a.put("BERATER", std::to_string(n % 3 + 1));
      },
      progress);
}

void writeCashBook(long count, long cases, const Calendar& calendar, const Progress& progress) {
  writeBookingTexts();
  Till till;
  fill(
      "kbbuch", count,
      [&](Row& a, long n) {
        const rt::Date day = calendar.spread(n, count);
        // The amount depends on the balance before this entry, so the till is booked only further
        // down.
        const auto [textNumber, euro] = entry(n, till.balance());
        const long number = n * cases / (count > 0 ? count : 1) + 1;
        a.put("DATUM", day);
        a.put("TXNR", std::string(textNumber));
        a.put("TX", rt::utf8ToCp850(bookingText(textNumber).text));
        // Texts 10, 11 and 12 are clients' payments. They name a case only if it has lines, which
        // leaves out deleted and placeholder cases.
        if (textNumber.starts_with("1") && caseWithLines(number)) a.put("AUFTRNR", caseNumberText(number));
        a.putPair("EINN", "EINNEU", euro > 0 ? euro : 0.0);
        a.putPair("AUSG", "AUSGEU", euro < 0 ? -euro : 0.0);
        // Receipt numbers run from 1 to 9999 and start again at 1 with n = 9999.
        a.put("BELEG", static_cast<double>(n % 9999 + 1));
        // An entry such as n = 99 is marked deleted and must not count in the daily balances.
        if (!deletedRecord(n)) till.book(day, euro);
      },
      progress);
  writeBalances(till.closings());
}

}  // namespace gendata
