#pragma once

#include <QPageLayout>

#include "rt/printer/page_geometry.h"

namespace rt::printer {

// The paper of a Qt page layout, with the margins its printer cannot reach.
PaperSize paperOf(const QPageLayout& layout);

}  // namespace rt::printer
