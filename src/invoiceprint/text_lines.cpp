/*
 * Wraps text to a given width and fetches print settings and files from the data directory. A
 * missing field or file yields an empty string or no value. SettingsRecord holds mwstdat open in
 * kInvoicePrintArea for its whole life, while installationLetterhead opens it in a free area and
 * closes it before returning.
 */
#include "invoiceprint/internal/text_lines.h"

#include <utility>

#include "invoiceprint/invoiceprint.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "rt/os/listing.h"
#include "rt/os/whole_file.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

bool goesOnParagraph(std::string_view line) { return !line.empty() && line.front() != ' ' && line.front() != '>'; }

}  // namespace

// The rest of a broken line waits in left and flows into the next line if that continues the
// paragraph. With width 10, "aaaa bbbb cccc" then "dddd" gives "aaaa bbbb" and "cccc dddd". The
// width must be at least 1, or the cut would never shorten the line.
std::vector<std::string> wrapLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string left;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view own = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (own.ends_with('\r')) own.remove_suffix(1);
    if (!left.empty() && !goesOnParagraph(own)) lines.push_back(std::exchange(left, {}));
    const std::string joined = left.empty() ? std::string(own) : left + " " + std::string(own);
    left.clear();
    std::string_view line = joined;
    bool broken = false;
    while (line.size() > width) {
      // Looks one character past the width, so a word ending exactly at the width stays whole.
      const std::size_t blank = line.substr(0, width + 1).find_last_of(' ');
      // Without a blank after the first character, the word itself is cut at the width.
      const std::size_t cut = blank == std::string_view::npos || blank == 0 ? width : blank;
      lines.emplace_back(line.substr(0, cut));
      line.remove_prefix(cut < line.size() && line[cut] == ' ' ? cut + 1 : cut);
      broken = true;
    }
    if (broken && !line.empty())
      left = line;
    else
      lines.emplace_back(line);
  }
  if (!left.empty()) lines.push_back(std::move(left));
  return lines;
}

// Looks up the last four characters, in upper case, in the joined endings: "logo.jpg" gives
// ".JPG". An empty name is refused first, since an empty string is found in any text.
bool ofKind(std::string_view name, std::string_view kinds) {
  if (name.empty()) return false;
  const std::string last = rt::upper(name.substr(name.size() > 4 ? name.size() - 4 : 0));
  return kinds.find(last) != std::string_view::npos;
}

bool letterheadPicture(std::string_view name) {
  return ofKind(name, ".JPG.BMP") && rt::os::fileExists(tables::dataDirectory() + std::string(name));
}

// In an area of its own: the forms ask for it over the tables of their caller.
std::string installationLetterhead() {
  const rt::db::SelectScope selected(rt::db::freeArea());
  tables::DBaufmachen("mwstdat", "", "S");
  rt::db::WorkArea& settings = rt::db::current();
  const std::string name = settings.hasField("dfile3") ? rt::trim(settings.get("dfile3").text()) : std::string();
  settings.close();
  return letterheadPicture(name) ? name : std::string();
}

std::optional<std::string> dataTextFile(std::string_view name) {
  const std::string path = tables::dataDirectory() + std::string(name);
  if (name.empty() || !rt::os::fileExists(path)) return std::nullopt;
  std::optional<std::string> bytes = rt::os::readWholeFile(path);
  if (!bytes) return std::nullopt;
  return rt::windowsToCp850(*bytes);
}

SettingsRecord::SettingsRecord() {
  const rt::db::SelectScope selected(tables::kInvoicePrintArea);
  tables::DBaufmachen("mwstdat", "", "S");
}

// Closes by area number, whatever area is selected by then; addFollowUp uses the same area for
// term.
SettingsRecord::~SettingsRecord() { rt::db::area(tables::kInvoicePrintArea).close(); }

bool SettingsRecord::has(std::string_view field) const {
  return rt::db::area(tables::kInvoicePrintArea).hasField(field);
}

std::string SettingsRecord::text(std::string_view field) const {
  return has(field) ? rt::trim(rt::db::area(tables::kInvoicePrintArea).get(field).text()) : std::string();
}

}  // namespace invoiceprint
