#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"

class QWidget;

namespace dialogs {

// The three dates a statement print asks with its counts, "dd.mm.yyyy".
struct FormDates {
  std::string& date;
  std::string& payment;
  std::string& discount;
};

// ModaldialogA: asks several short answers in one form over `owner`: a row per
// non-empty caption of `captions` (the first seven), each showing the element
// of `values` at its place, and, with `dates`, the rows "Datum :", "Zahl-Datum
// :" and "Skonto-Datum :". OK (or F10) copies the fields into `values` and the
// dates and closes the form; Esc or the close button leave it without
// copying. Leaving a changed first date sets the payment date 14 and the
// discount date 8 days after it at once. True when OK closed it.
[[nodiscard]] bool ModaldialogA(const std::vector<std::string>& captions, std::string_view title, QWidget* owner,
                                int width, int height, rt::Array& values, const FormDates* dates = nullptr);

}  // namespace dialogs
