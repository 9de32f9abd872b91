#pragma once

#include <string>
#include <string_view>

#include "rt/core/memvars.h"

namespace letters {

// The named values of the dunning dialog: its builders, its print and the
// placeholders of its templates read them by name while it runs, and a
// caller's values of the same names come back when it returns.
class DialogValues {
 public:
  explicit DialogValues(std::string_view caseNumber);
  DialogValues(const DialogValues&) = delete;
  DialogValues& operator=(const DialogValues&) = delete;

 private:
  rt::Memvars::PrivateScope scope_;
};

// nM: the level shown, 0 once the user ends the dialog.
int shownLevel();
void showLevel(int level);
// nFrist: the payment period in days.
int paymentPeriod();
void setPaymentPeriod(int days);
// nMahnGeb: the dunning fee in EUR; 0 outside the dialog.
double dunningFee();
void setDunningFee(double fee);
// cString: the account statement shown, built once per dialog.
std::string statement();
void setStatement(std::string_view text);

}  // namespace letters
