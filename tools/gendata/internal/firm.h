#pragma once

#include <span>
#include <string_view>

// What the generated firm sells and whom it writes to, in UTF-8.
namespace gendata::firm {

struct Article {
  std::string_view number;  // art_lei
  std::string_view group;   // kennz: the section rule reads it with the number
  std::string_view kind;    // ausg: "1" own, "2" bought in
  std::string_view text;    // on invoices
  std::string_view statementText;
  std::string_view statementText2;
  double price;          // sales price in EUR
  std::string_view vat;  // "3" full rate, "2" reduced, "1" none
  bool stocked;          // goods on the shelf, with receipts and a stock count
};

std::span<const Article> articles();
// The article of a number; the first when there is none.
const Article& article(std::string_view number);

// A line of a case's invoice: the article (one of the alternatives, chosen by
// the case) and its section code rn.
struct InvoiceSlot {
  std::span<const std::string_view> alternatives;
  std::string_view section;
};
std::span<const InvoiceSlot> invoiceSlots();
const Article& invoiceArticle(const InvoiceSlot& slot, long caseNumber);

struct Address {
  std::string_view key;  // verskz
  std::string_view name1;
  std::string_view name2;
  std::string_view street;
  std::string_view town;
  std::string_view phone;
  std::string_view shortName;  // abrname
  std::string_view group;      // "KK" health insurer, "KH" hospital, "LV" life insurer, "AM" authority
};

std::span<const Address> addresses();
// The addresses of one group, in register order.
std::span<const Address> insurers();
std::span<const Address> healthInsurers();
std::span<const Address> hospitals();

std::span<const std::string_view> surnames();
std::span<const std::string_view> womensNames();
std::span<const std::string_view> mensNames();
std::span<const std::string_view> streets();
std::span<const std::string_view> towns();

}  // namespace gendata::firm
