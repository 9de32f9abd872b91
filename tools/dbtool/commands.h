#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace dbtool {

// The table tool for support and tests:
//   structure FILE                       one line a field: NAME TYPE WIDTH DECIMALS
//   dump FILE                            the records not deleted, as CSV in UTF-8
//   check FILE [INDEX ...]               reads every record, walks every index against the table; names
//                                        a store cut off whose journal waits for the table (its station,
//                                        time and tables), which the program's next start takes back;
//                                        writes nothing
//   index TABLE INDEXFILE "KEY"          builds (or rebuilds) an index file
//   seek TABLE INDEXFILE KEY             the record number found (or "not found") and the record; an
//                                        index a writer cut off is built anew first, told on the error stream
// Exit status 0 when all is well, 1 for findings or a key not found, 2 for a
// wrong call or any failure, told in one line.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace dbtool
