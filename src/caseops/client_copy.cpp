/*
 * Copies the data of edit controls 5, 8 and 9 onto 40, 43 and 44, skipping a pair when either
 * control is absent.
 */
#include "caseform/caseform.h"
#include "caseops/caseops.h"
#include "rt/gui/text_part.h"

namespace caseops {

rt::Value Ansprech(const rt::Value& aEditControls) {
  for (auto [from, to] : {std::pair{5, 40}, std::pair{8, 43}, std::pair{9, 44}}) {
    rt::gui::TextPart* source = caseform::editControl(aEditControls, from);
    rt::gui::TextPart* target = caseform::editControl(aEditControls, to);
    if (source != nullptr && target != nullptr) target->setData(source->getData());
  }
  return aEditControls;
}

}  // namespace caseops
