#include <memory>
#include <optional>
#include <string>

#include "dialogs/message_window.h"
#include "insurance/insurance.h"
#include "insurance/internal/payment_batch.h"
#include "invoices/invoices.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/gui/message_box.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;

constexpr rt::db::RecNo kBatchLines = 50;

// With the pre-need set open, work area 2 holds the contracts' lines, whose
// index has no slot: a payment would land on a contract's first line.
bool preNeedOpen() { return rt::upper(rt::db::area(tables::kInsuranceLineArea).alias()) == "VVV"; }

// The search copy's work area is closed whichever way the batch ends; its
// files stay for the next batch to overwrite.
class SearchCopyClosed {
 public:
  SearchCopyClosed() = default;
  ~SearchCopyClosed() { rt::db::area(tables::kPaymentSearchArea).close(); }
  SearchCopyClosed(const SearchCopyClosed&) = delete;
  SearchCopyClosed& operator=(const SearchCopyClosed&) = delete;
};

}  // namespace

bool StapelVEingabe(QWidget* owner) {
  if (preNeedOpen()) {
    rt::gui::alert(owner,
                   "Die Stapel-Eingabe von Versicherungs-Zahlungen gilt nur für Bestattungsaufträge, nicht für "
                   "Vorverträge."_cp850);
    return true;
  }
  rt::db::SelectScope caller(rt::db::selected());
  BatchRun run;
  run.owner = owner;
  invoices::CurrentRun<BatchRun> current(run);
  SearchCopyClosed closed;
  buildSearchCopy();
  invoices::ScratchTable batch(tables::kBatchLineArea, "ver2", tables::kInsuranceLineArea);
  batch.fillTo(kBatchLines);
  batch.area().goTop();
  bool keeps = false;
  {
    rt::db::select(tables::kBatchLineArea);
    auto dialog = std::make_unique<BatchDialog>(run);
    run.dialog = dialog.get();
    dialog->run();
    keeps = dialog->keeps();
  }
  if (!keeps) return true;
  if (dialogs::ModalFen("K E I N Benutzer darf jetzt ; während der Eingliederung ; Versicherungen  bearbeiten! ;  "
                        "Weiter?"_cp850,
                        "A C H T U N G !", owner) == "ESC")
    return true;
  if (const std::optional<std::string> said = postBatch(owner)) rt::gui::alert(owner, *said, "Stapel-Eingabe");
  return true;
}

}  // namespace insurance
