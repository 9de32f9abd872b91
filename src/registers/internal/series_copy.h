#pragma once

#include <string>

#include <vector>

class QWidget;

namespace registers {

// The series register's private copy of the series: every line of serie not
// deleted, in line order, in a scratch table of this workstation and process
// ("se8..."), opened exclusively in work area 18 over an index on the line
// number ("se8X..."). Closed and its files erased when the object ends.
class SeriesCopy {
 public:
  SeriesCopy();
  ~SeriesCopy();
  SeriesCopy(const SeriesCopy&) = delete;
  SeriesCopy& operator=(const SeriesCopy&) = delete;

  // Whether its lines differ from those it was made with.
  bool changed() const;
  // Without folder and extension.
  const std::string& name() const { return name_; }
  const std::string& indexName() const { return indexName_; }

  // Replaces serie and its index by the copy, lines deleted in it left out,
  // once no other workstation has serie open; the old series or the new one
  // stands whole whatever happens. False when the user gave up.
  [[nodiscard]] bool writeBack(QWidget* owner);

 private:
  std::string directory_;
  std::string name_;
  std::string indexName_;
  // The new xserie, a scratch file until it is put in place.
  std::string orderName_;
  std::vector<std::string> opened_;
};

}  // namespace registers
