#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/core/value.h"
#include "rt/db/field.h"

namespace tables {

// Every table of the system: where it lives, its fields in order, its index
// files with their key expressions, and what a new installation holds in it.
// The check runs take their keys from here and the installation builder makes
// every installed table from it, so that all sites share one layout: record
// images and tracking records travel between sites by field position.

enum class Place {
  Data,        // the data directory cDatver
  Local,       // the fixed local directory C:\QIRA\ of the workstation
  ChangeLogs,  // the folder TTFL\ in the data directory
  Comparison,  // the folder abgl\ in the comparison folder of a removable drive
};

enum class Format {
  Dbf,  // dBASE table, with a memo file when it has memo fields
  Sdf,  // fixed-width text without a header: its layout exists only here
};

// How a layout follows from another table's, so that twins never drift apart.
enum class Derivation {
  Own,        // its own fields
  Twin,       // exactly the fields of `base`
  Tracking,   // the fields of `base`, then the four tracking fields
  ChangeLog,  // the fields of the tracking table `base`, then the three change-log fields
};

struct IndexSpec {
  std::string file;  // bare name without extension, in the table's directory
  std::string key;   // the key expression, stored verbatim in the index file
};

// One record as field name and value (CP850 text, number or date); fields
// not named stay blank.
using Record = std::vector<std::pair<std::string, rt::Value>>;

struct TableSpec {
  std::string name;  // as the program opens it, without extension
  Place place = Place::Data;
  Format format = Format::Dbf;
  // False for the tables a new installation goes without: the program makes
  // them when it first needs them, or they are optional.
  bool installed = true;
  Derivation derivation = Derivation::Own;
  std::string base;
  rt::db::Structure fields;
  std::vector<IndexSpec> indexes;
  // The records of a new installation, in record order.
  std::vector<Record> records;
  // Fields a table of an older installation may go without: every reader
  // tests that the field is there before it reads it.
  std::vector<std::string> optionalFields;

  bool hasMemo() const;
  // The deletion flag and every field.
  std::size_t recordLength() const;
  // Case-insensitive; nullptr for a field the table lacks.
  const rt::db::FieldSpec* field(std::string_view fieldName) const;
};

// All tables, in the order a new installation makes them.
const std::vector<TableSpec>& catalogue();

// Case-insensitive lookup; nullptr for a name that is not in the catalogue.
const TableSpec* findTable(std::string_view name);
// An Internal error for a name that is not in the catalogue.
const TableSpec& table(std::string_view name);

// TTDATUM, TTZEIT, TTUSER and TTFLAG: a tracking table is its tracked table's
// fields followed by these.
const rt::db::Structure& trackingFields();
rt::db::Structure trackingLayout(const rt::db::Structure& tracked);

// USERNAME, PCNAME and PCART: a change log is its tracking table's fields
// followed by these.
const rt::db::Structure& changeLogFields();
rt::db::Structure changeLogLayout(const rt::db::Structure& tracking);

// The six invoice and dunning dates that the check run appends to best.
const rt::db::Structure& caseDates();

// The eleven payment texts that the check run gives vektexte, and the texts it
// writes into them.
const rt::db::Structure& paymentTextFields();
const Record& paymentTextDefaults();

}  // namespace tables
