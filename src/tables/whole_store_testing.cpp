/*
 * Turns table names into the paths a store test watches, with their index files from the
 * catalogue.
 */
#include "tables/whole_store_testing.h"

#include "tables/catalogue.h"

namespace tables::testing {

std::vector<rt::db::testing::Watched> watched(const std::vector<std::string>& names) {
  std::vector<rt::db::testing::Watched> tables;
  for (const std::string& name : names) {
    rt::db::testing::Watched table{"C:\\QIRA\\" + name};
    // A name the catalogue does not know is still watched, just without index files.
    if (const TableSpec* spec = findTable(name))
      for (const IndexSpec& index : spec->indexes) table.indexes.push_back("C:\\QIRA\\" + index.file);
    tables.push_back(table);
  }
  return tables;
}

}  // namespace tables::testing
