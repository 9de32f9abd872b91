#pragma once

#include <string>

#include "textmode/invoicing/internal/run.h"

namespace invoicing {

// "ä", "l" or "e" in the command field: the line number asked, then RECHAE,
// RECHL or RECHE when it names a line in use; "g": the group asked, then RECHG.
void lineCommand(EditorRun& run, const std::string& command);

// Line aezei preloaded for the next entry, its article number in the command field.
void RECHAE(EditorRun& run);
// Line aezei deleted, the lines after it moved up, the table redrawn.
void RECHL(EditorRun& run);
// An empty line opened after line aezei for the next entry; false for a full table.
[[nodiscard]] bool RECHE(EditorRun& run);
// The articles whose group letters hold `such`, page by page, then the table.
void RECHG(EditorRun& run, std::string such);

// An insertion that no entry filled is taken back: the lines after the
// empty one move up again.
void closeGap(EditorRun& run);

// A refusal at row 22 beside the command field.
void tellRow22(const std::string& message);

}  // namespace invoicing
