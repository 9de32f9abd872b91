#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rt/db/field.h"
#include "tables/catalogue.h"

// The field lists of the catalogue, one family a file; only catalogue.cpp
// puts them together into tables.
namespace tables::layout {

using rt::db::FieldSpec;
using rt::db::Structure;

inline FieldSpec text(std::string name, int width) { return {std::move(name), 'C', width, 0}; }
inline FieldSpec number(std::string name, int width, int decimals = 0) {
  return {std::move(name), 'N', width, decimals};
}
inline FieldSpec date(std::string name) { return {std::move(name), 'D', 8, 0}; }
inline FieldSpec memo(std::string name) { return {std::move(name), 'M', 10, 0}; }
// A field that takes another's values whole, so it is as wide.
inline FieldSpec shapedLike(std::string name, const FieldSpec& like) {
  return {std::move(name), like.type, like.width, like.decimals};
}

// The run prefix + first .. prefix + last, all shaped like `shape`; numbers
// padded with zeros to `digits`.
Structure numbered(const FieldSpec& shape, int first, int last, int digits = 1);
Structure joined(Structure head, const Structure& tail);
// The field of that name in `fields`, for layouts that must be as wide as another's.
const FieldSpec& fieldOf(const Structure& fields, const std::string& name);

// Cases: best and its twins.
Structure caseFields();

// Lines of a case.
Structure insuranceLineFields();  // vv
Structure orderLineFields();      // auftr
Structure workLineFields();       // arb

// Registers.
Structure addressFields();       // vers
Record emptyAddress();           // the record "LEER"
Structure articleFields();       // art
Structure stockReceiptFields();  // lzu
Structure seriesFields();        // serie
Structure appointmentFields();   // term
Structure cashBookFields();      // kbbuch
Structure cashBookTextFields();  // kbtext
Structure dailyBalanceFields();  // kbbetrag
Structure combinedFields();      // gesamt
Structure caseNumberFields();    // adran
Structure postcodeFields();      // plzan

// Texts and letters.
Structure storedLetterFields();   // txdat
Structure followUpPageFields();   // folge
Structure standardTextFields();   // vektexte
Record standardTexts();           // its record in a new installation
Structure dunningLetterFields();  // MAHNUNG
Structure errorLogFields();       // AK_F_LOG

// Settings, printer and forms.
Structure settingsFields();  // MWSTDAT
Record settingsDefaults();
std::vector<std::string> settingsOptionalFields();
Structure fieldDescriptionFields();  // s_.tak
Structure printerCommandFields();    // drubef
Record printerCommands();
Record pageFonts();      // the page printer's font record
Structure formFields();  // bl_1 and every form and prompt table

// The case comparison's difference table.
Structure comparisonFields();  // abgl0

// What a laptop run broken off leaves for the next.
Structure laptopRunFields();  // ttlauf
Structure deliveryFields();   // verteil

}  // namespace tables::layout
