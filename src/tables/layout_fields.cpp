/*
 * Builds and searches the field lists that table layouts are put together from: numbered runs of
 * like fields, two lists joined, one field by its name.
 */
#include <string>

#include "rt/core/error.h"
#include "tables/internal/layouts.h"

namespace tables::layout {

Structure numbered(const FieldSpec& shape, int first, int last, int digits) {
  Structure fields;
  for (int n = first; n <= last; ++n) {
    std::string suffix = std::to_string(n);
    // With digits 2, 7 becomes 07, while 123 is longer already and stays whole.
    if (static_cast<int>(suffix.size()) < digits) suffix.insert(0, digits - suffix.size(), '0');
    fields.push_back(shapedLike(shape.name + suffix, shape));
  }
  return fields;
}

Structure joined(Structure head, const Structure& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The result refers into `fields`, so that list has to outlive its use.
const FieldSpec& fieldOf(const Structure& fields, const std::string& name) {
  for (const FieldSpec& field : fields)
    if (field.name == name) return field;
  throw rt::Error(rt::Error::Kind::Internal, "Tabellenkatalog", "Feld " + name + " fehlt");
}

}  // namespace tables::layout
