#include "generator.h"

#include <gtest/gtest.h>

#include "rt/db/db.h"
#include "rt/os/paths.h"
#include "rt/os/temporary_root_testing.h"
#include "tables/catalogue.h"

namespace gendata {
namespace {

// A generated installation is ready for use: every index file of the filled
// tables holds each record once, with its key.
TEST(Generator, IndexFilesMatchTheFilledTables) {
  rt::os::testing::TemporaryRoot root("");
  generate(root.path(), {0.002});
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  for (const auto& [name, least] : {std::pair{"best", 100u}, {"vv", 100u}, {"auftr", 100u}, {"term", 100u},
                                     {"kbbuch", 100u}, {"vers", 19u}, {"art", 19u}, {"lzu", 99u}}) {
    ASSERT_TRUE(area.use("C:\\QIRA\\" + std::string(name)));
    EXPECT_GT(area.lastRec(), least) << name;
    for (const tables::IndexSpec& index : tables::table(name).indexes)
      EXPECT_EQ(rt::db::checkIndex(area, rt::os::hostPath("C:\\QIRA\\" + index.file + ".ntx")),
                std::vector<std::string>())
          << index.file;
    area.close();
  }
}

}  // namespace
}  // namespace gendata
