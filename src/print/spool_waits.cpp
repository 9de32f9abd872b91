/*
 * Gives the printer's spool wait its two ways to reach the user: a notice that is updated or
 * hidden while a job waits, and a question whose answer decides whether to go on. tellSpoolWaits
 * only installs these callbacks; the spool wait calls them later.
 */
#include "print/spool_waits.h"

#include <string>
#include <utility>
#include <vector>

#include "rt/console/alert.h"
#include "rt/console/text_console.h"
#include "rt/printer/spool_wait.h"
#include "tables/waits.h"

namespace print {

namespace {

// "Der Druck auf LPT1 wartet auf das Programm lp: es liest den Auftrag nicht."
std::string waitsFor(const rt::printer::SpoolWaiting& waiting, const std::string& since = {}) {
  // `since` stays empty for the notice, which tells the time in a line of its own, and is filled
  // for the question.
  return "Der Druck auf " + waiting.port + " wartet" + since + " auf das Programm " + waiting.program +
         (waiting.jobRead ? ": es hat den Auftrag gelesen und endet nicht." : ": es liest den Auftrag nicht.");
}

std::string saysText(const rt::printer::SpoolWaiting& waiting) { return "Es meldet: " + waiting.said; }

}  // namespace

void tellSpoolWaits() {
  rt::printer::SpoolWait wait;
  // The notice lives inside the callback, so successive calls update or hide the same one; that is
  // why the lambda is mutable.
  wait.told = [notice = tables::WaitNotice{}](const rt::printer::SpoolWaiting* waiting) mutable {
    // A null pointer means there is no wait to tell of any more.
    if (!waiting) return notice.hide();
    std::vector<std::string> lines{waitsFor(*waiting)};
    if (!waiting->said.empty()) lines.push_back(saysText(*waiting));
    lines.push_back(tables::waitedFor(waiting->seconds));
    notice.show(lines);
  };
  wait.again = [](const rt::printer::SpoolWaiting& waiting) {
    // One second takes the singular, " seit 1 Sekunde"; other counts take "Sekunden".
    const std::string since =
        " seit " + std::to_string(waiting.seconds) + (waiting.seconds == 1 ? " Sekunde" : " Sekunden");
    return rt::console::confirm(rt::console::console(), "Warten auf den Drucker",
                                waitsFor(waiting, since) + (waiting.said.empty() ? "" : ";" + saysText(waiting)) +
                                    ";Weiter warten? Nein bricht den Druck ab.",
                                "W+/R,N/W");
  };
  static_cast<void>(rt::printer::setSpoolWait(std::move(wait)));
}

}  // namespace print
