#pragma once

#include <optional>

class QWidget;

namespace rt::gui {

// What becomes of a value typed into an edit panel and not stored yet when
// the user goes elsewhere.
enum class PendingEdit {
  // Stored through the field's checks and the save's merge: a button that
  // acts on the record, a key that saves and closes.
  Take,
  // Stored or dropped as the user answers: another row, closing the window.
  Ask,
};

// Every edit panel of the window `part` belongs to (over `area` only, when
// given) settles its pending edit; false when one keeps it (a refusal the
// user was told of, or Cancel), so that the way out is not taken. A panel
// that holds `part` itself is left to its own buttons.
[[nodiscard]] bool settlePendingEdits(QWidget& part, PendingEdit way, std::optional<int> area = std::nullopt);

}  // namespace rt::gui
