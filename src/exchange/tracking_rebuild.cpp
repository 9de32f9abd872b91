/*
 * Turns each triple of a case tracking table into one that holds only the case number before and
 * the old after image twice. RepTBest opens input and output in areas 1 and 2, rewrite walks the
 * input, and append adds one output record per call. Once the input is found, the run ends in
 * ProgramEnd and does not return to its caller.
 */
#include "exchange/tracking_rebuild.h"

#include "exchange/record_image.h"
#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/os/listing.h"
#include "tables/opener.h"

namespace exchange {

namespace {

using namespace rt::literals;

constexpr std::string_view kInput = "c:\\QIRA\\rep\\tbest";
constexpr std::string_view kOutput = "c:\\QIRA\\rep\\tbrep";
constexpr int kInputArea = 1;
constexpr int kOutputArea = 2;

void append(const RecordImage* image, const rt::Value& number) {
  tables::Satzappend();
  rt::db::WorkArea& output = rt::db::current();
  if (image == nullptr)
    output.put("AUFTRNR", number);
  else
    SatzPut(kOutputArea, output.recNo(), *image, ' ');
}

// Whether a last record was left over. A last record alone has no after
// image: a triple of blanks would be a case without number at the next merge.
bool rewrite(rt::db::WorkArea& input) {
  rt::console::Progress progress(input.lastRec());
  progress.show(0);
  while (!input.eof()) {
    // Steps from the before image to the after image. Reaching the end here means the before image
    // stood alone.
    input.skip();
    if (input.eof()) return true;
    progress.advance(input.recNo());
    const RecordImage after = SatzGet(kInputArea, input.recNo());
    // The number is the image's first field, so AUFTRNR has to stay first in the layout.
    const rt::Value number = after.empty() ? rt::Value() : after.front();
    {
      rt::db::SelectScope output(kOutputArea);
      append(nullptr, number);
      append(&after, number);
      append(&after, number);
    }
    // Passes the difference to the next before image: after images are read at 2, 5, 8. A missing
    // difference does no harm, as the loop then ends.
    input.skip(2);
  }
  return false;
}

}  // namespace

void RepTBest() {
  if (!rt::os::fileExists(std::string(kInput) + ".dbf")) return;
  rt::db::select(kInputArea);
  tables::DBaufmachen(kInput, "", "S");
  rt::db::WorkArea& input = rt::db::current();
  rt::db::createTable(kOutput, input.structure());
  {
    rt::db::SelectScope output(kOutputArea);
    tables::DBaufmachen(kOutput, "", "E");
  }
  const bool leftOver = rewrite(input);
  rt::db::area(kOutputArea).commit();
  rt::db::area(kOutputArea).close();
  input.close();
  rt::console::Console& console = rt::console::console();
  console.write(10, 0, " Es ist vollbracht ");
  if (leftOver) console.write(12, 0, " Der letzte Satz bildet kein Tripel und wurde nicht übernommen."_cp850);
  rt::console::pause(console, rt::console::kPressAnyKey, rt::console::Coming::OnItsOwn);
  throw rt::ProgramEnd{};
}

}  // namespace exchange
