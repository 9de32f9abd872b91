#pragma once

namespace print {

// While a line printer job waits on its spool command, the notice of what it
// waits for and since when, and after a while the question whether to wait
// on; no stops the command and the print fails ("Nicht gedruckt: ...").
void tellSpoolWaits();

}  // namespace print
