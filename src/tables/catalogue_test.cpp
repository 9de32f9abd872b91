/*
 * Holds the table catalogue to its promises in two ways: rules applied to every table it returns,
 * and literal lists that repeat the layouts, index keys and starting records other code depends
 * on. The literals are written out here so that a changed catalogue entry fails against an
 * independent copy instead of being compared with itself. The tests only read the shared catalogue
 * and open no table, so they can run in any order. Small helpers turn structures, key expressions
 * and records into plain strings, and traces name the table or field that a failure belongs to.
 */
#include "tables/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/number.h"

namespace tables {
namespace {

std::vector<std::string> namesOf(const rt::db::Structure& fields) {
  std::vector<std::string> names;
  for (const rt::db::FieldSpec& field : fields) names.push_back(field.name);
  return names;
}

// The identifiers of an expression that are not followed by "(": the fields it reads.
std::vector<std::string> fieldsReadBy(std::string_view key) {
  // Scans the key once from left to right, with i on the first character not yet consumed. Names
  // come back in the order and spelling of the key, and a field that is read twice is listed
  // twice.
  std::vector<std::string> names;
  // The cast matters because isalnum is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::size_t i = 0;
  while (i < key.size()) {
    // Numbers are tested before words because a digit also counts as a word character; otherwise
    // the 6 in "str(auftrnr,6,0)" would be reported as a field. Digits inside a name are
    // unaffected, since the word branch consumes the whole name once it has begun with a letter or
    // underscore.
    if (std::isdigit(static_cast<unsigned char>(key[i]))) {
      while (i < key.size() && (std::isdigit(static_cast<unsigned char>(key[i])) || key[i] == '.')) ++i;
    } else if (isWordChar(key[i])) {
      std::size_t start = i;
      while (i < key.size() && isWordChar(key[i])) ++i;
      // Looks past blanks without moving i, so "str (x)" still shows str to be a function, and the
      // blanks are consumed by the next rounds of the loop.
      std::size_t next = i;
      while (next < key.size() && key[next] == ' ') ++next;
      // The end test comes first and keeps key[next] inside the string when a name closes the key,
      // as in the plain key "verskz".
      if (next == key.size() || key[next] != '(') names.emplace_back(key.substr(start, i - start));
    } else {
      // Brackets, commas, operators and blanks end up here; without this step the scan would never
      // get past them.
      ++i;
    }
  }
  return names;
}

TEST(Catalogue, EveryTableKeepsTheDbaseLimits) {
  for (const TableSpec& table : catalogue()) {
    SCOPED_TRACE(table.name);
    EXPECT_FALSE(table.fields.empty());
    EXPECT_LE(table.fields.size(), 128u);
    // The length counts the deletion flag as well, which leaves at most 3999 bytes for the fields
    // themselves.
    EXPECT_LE(table.recordLength(), 4000u);
    std::set<std::string> names;
    for (const rt::db::FieldSpec& field : table.fields) {
      SCOPED_TRACE(field.name);
      // Names are folded to upper case before the comparison because fields are looked up without
      // regard to case: two names differing only in case could not be told apart.
      EXPECT_TRUE(names.insert(rt::upper(field.name)).second) << "twice";
      EXPECT_GE(field.name.size(), 1u);
      EXPECT_LE(field.name.size(), 10u);
      for (char c : field.name)
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                    c == '_');
      switch (field.type) {
        case 'C': EXPECT_TRUE(field.width >= 1 && field.width <= 254 && field.decimals == 0); break;
        case 'N':
          EXPECT_TRUE(field.width >= 1 && field.width <= 19);
          // A number with decimals needs room for the point and at least one digit before it.
          // Width 8 therefore allows up to 6 decimals, and width 2 allows none. The first
          // alternative lets whole numbers of width 1 pass.
          EXPECT_TRUE(field.decimals == 0 || (field.decimals > 0 && field.decimals <= field.width - 2));
          break;
        case 'D': EXPECT_TRUE(field.width == 8 && field.decimals == 0); break;
        case 'M': EXPECT_TRUE(field.width == 10 && field.decimals == 0); break;
        default: ADD_FAILURE() << "type " << field.type;
      }
    }
  }
}

TEST(Catalogue, TableAndIndexNamesAreUnique) {
  std::set<std::string> tables;
  // Both sets live outside the loop, so an index file name has to be unique across the whole
  // catalogue, not just within its table. Tables in the same directory would otherwise overwrite
  // each other's index files.
  std::set<std::string> indexes;
  for (const TableSpec& table : catalogue()) {
    EXPECT_TRUE(tables.insert(rt::upper(table.name)).second) << table.name;
    for (const IndexSpec& index : table.indexes)
      EXPECT_TRUE(indexes.insert(rt::upper(index.file)).second) << index.file;
  }
}

TEST(Catalogue, FindsTablesAndFieldsWhateverTheCase) {
  struct Case {
    const char* asked;
    const char* found;
  };
  // Each pair gives a spelling to ask for and the spelling the catalogue keeps; the lookup ignores
  // case but must return the entry with its own name unchanged.
  for (const Case& c :
       {Case{"best", "best"}, Case{"BEST", "best"}, Case{"Mahnung", "MAHNUNG"}, Case{"mwstdat", "MWSTDAT"},
        Case{"auftr_b", "AUFTR_B"}, Case{"BL_R", "Bl_r"}, Case{"logtbest", "LogTBest"}}) {
    SCOPED_TRACE(c.asked);
    const TableSpec* table = findTable(c.asked);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name, c.found);
    // Comparing addresses shows that both lookups give the same catalogue entry and not equal
    // copies. The qualification is needed because the local variable table hides the function of
    // that name.
    EXPECT_EQ(&tables::table(c.asked), table);
  }
  // Near misses: the empty name, a shortened and a lengthened name, a name with its folder and one
  // with its extension. The lookup must match whole bare names only.
  for (const char* missing : {"", "bes", "bestx", "TTFL\\FBEST", "best.dbf"}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(findTable(missing), nullptr);
    EXPECT_THROW(tables::table(missing), rt::Error);
  }
  const TableSpec& best = tables::table("best");
  ASSERT_NE(best.field("ansp_name"), nullptr);
  EXPECT_EQ(best.field("ansp_name")->name, "ANSP_NAME");
  EXPECT_EQ(best.field("Notiz")->type, 'M');
  // The beginning of ANSP_NAME is not enough; field names are not completed from an abbreviation.
  EXPECT_EQ(best.field("ansp"), nullptr);
}

// Field orders that record images, positional copies and the exchange between
// sites rely on: each list gives the table's first fields, or all of them.
TEST(Catalogue, KeepsTheFixedFieldOrders) {
  struct Case {
    const char* table;
    std::vector<std::string> fields;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"best", {"AUFTRNR", "BERATER", "ANSP_TELP", "ANREDE", "NAME"}, false},
      {"auftr",
       {"AUFTRNR", "KENNZ", "ZEILE", "NEU", "ZUGR_Z_ST", "BEZEICH", "BEZEICHF1", "BEZEICHF2", "BETRAG", "BETRAGEU",
        "MWST_SCHL", "GEBUCHT", "TTMM", "RN", "KZBEZ"},
       true},
      {"vers", {"VERSKZ"}, false},
      {"MAHNUNG",
       {"AUFTRNR", "MAHN_ART", "TXT_BLK01", "TXT_BLK02", "TXT_BLK03", "TXT_BLK04", "TXT_BLK05", "TXT_BLK06",
        "TXT_BLK07", "TXT_BLK08", "TXT_BLK09", "TXT_BLK10"},
       true},
      {"AK_F_LOG", {"DATUM", "ZEIT", "LOGTEXT"}, true},
      {"drubef",
       {"HP12P", "HP14P", "HPNORM", "EP12P", "EP14P", "EPNORM", "HPRES1", "HPRES2", "HPRES3", "HPRES4", "HPRES5",
        "EPRES1", "EPRES2", "EPRES3", "EPRES4", "EPRES5"},
       true},
      {"bl_1", {"SEITE", "NA", "PROMPT", "TEXT", "TFONT", "BEREICH", "FELD", "FFONT", "ZEILE", "SPALTE"}, true},
      {"abgl0", {"AUFTRNR1", "NAME1", "GESTORBEN1", "AUFTRNR2", "NAME2", "GESTORBEN2", "BEMERK"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    std::vector<std::string> names = namesOf(table(c.table).fields);
    // For a list that covers only the first fields, the table's names are cut to the list's
    // length: best keeps five. Taking the minimum stops resize from padding a shorter table with
    // empty names.
    if (!c.whole) names.resize(std::min(names.size(), c.fields.size()));
    EXPECT_EQ(names, c.fields);
  }

  const TableSpec& vv = table("vv");
  // Also guards front() and back() below, which are undefined on an empty structure.
  ASSERT_EQ(vv.fields.size(), 23u);
  EXPECT_EQ(vv.fields.front().name, "AUFTRNR");
  EXPECT_EQ(vv.fields.back(), (rt::db::FieldSpec{"BB", 'C', 2, 0}));

  // The laptop applier tests field 5 against blanks: 20 for a case, 10 for an address.
  for (auto [name, width] : {std::pair{"best", 20}, std::pair{"vers", 10}}) {
    // Index 4 is the fifth field, and at() throws if the table has fewer. The widths are lower
    // bounds, so a wider field passes.
    const rt::db::FieldSpec& fifth = table(name).fields.at(4);
    EXPECT_EQ(fifth.type, 'C') << name;
    EXPECT_GE(fifth.width, width) << name;
  }

  // Fields that the check run appends must already stand where it appends them.
  const rt::db::Structure& best = table("best").fields;
  // Compares the last six fields as a block, including type, width and order, so a field added to
  // best after the dates fails here.
  EXPECT_EQ(rt::db::Structure(best.end() - 6, best.end()), caseDates());
  const rt::db::Structure& texts = table("vektexte").fields;
  // Without at least eleven fields, end() - 11 would point before the start of the structure.
  ASSERT_GE(texts.size(), 11u);
  EXPECT_EQ(rt::db::Structure(texts.end() - 11, texts.end()), paymentTextFields());
  EXPECT_EQ(namesOf(paymentTextFields()),
            (std::vector<std::string>{"ZATXT1", "ZATXT2", "ZATXT3", "ZATXT4", "ZATXT5", "ZBTXT1", "ZBTXT2", "ZBTXT3",
                                      "ZBTXT4", "ZBTXT5", "ZBTXT6"}));
}

TEST(Catalogue, TrackingAndChangeLogFieldsAreThoseOfTheExchange) {
  EXPECT_EQ(trackingFields(),
            (rt::db::Structure{
                {"TTDATUM", 'D', 8, 0}, {"TTZEIT", 'C', 8, 0}, {"TTUSER", 'C', 2, 0}, {"TTFLAG", 'C', 20, 0}}));
  EXPECT_EQ(changeLogFields(),
            (rt::db::Structure{{"USERNAME", 'C', 30, 0}, {"PCNAME", 'C', 30, 0}, {"PCART", 'C', 1, 0}}));
  EXPECT_EQ(caseDates().size(), 6u);
  for (const rt::db::FieldSpec& field : caseDates()) EXPECT_EQ(field.type, 'D') << field.name;
}

// Which table shares, tracks or logs which: layouts that must never drift apart.
TEST(Catalogue, TwinsFollowTheirBase) {
  struct Case {
    const char* table;
    Derivation derivation;
    const char* base;
  };
  // Pins the declared relation itself. Bases can be derived in turn: FBEST logs tbest, which
  // tracks best, and LogTBest is a twin of tbest.
  const std::vector<Case> cases = {
      {"vbest", Derivation::Twin, "best"},
      {"abest", Derivation::Twin, "best"},
      {"gesauftr", Derivation::Twin, "best"},
      {"vvv", Derivation::Twin, "vv"},
      {"avv", Derivation::Twin, "vv"},
      {"vauftr", Derivation::Twin, "auftr"},
      {"aauftr", Derivation::Twin, "auftr"},
      {"AUFTR_B", Derivation::Twin, "auftr"},
      {"varb", Derivation::Twin, "arb"},
      {"aarb", Derivation::Twin, "arb"},
      {"Bl_r", Derivation::Twin, "bl_1"},
      {"Bl_v", Derivation::Twin, "bl_1"},
      {"Bl_sfa", Derivation::Twin, "bl_1"},
      {"Bl_rp", Derivation::Twin, "bl_1"},
      {"blatt1", Derivation::Twin, "bl_1"},
      {"abgleich", Derivation::Twin, "abgl0"},
      {"tbest", Derivation::Tracking, "best"},
      {"tvbest", Derivation::Tracking, "vbest"},
      {"tvv", Derivation::Tracking, "vv"},
      {"tauftr", Derivation::Tracking, "auftr"},
      {"tvers", Derivation::Tracking, "vers"},
      {"FBEST", Derivation::ChangeLog, "tbest"},
      {"FVBEST", Derivation::ChangeLog, "tvbest"},
      {"FVV", Derivation::ChangeLog, "tvv"},
      {"FAUFTR", Derivation::ChangeLog, "tauftr"},
      {"FVERS", Derivation::ChangeLog, "tvers"},
      {"LogTBest", Derivation::Twin, "tbest"},
      {"LogTVv", Derivation::Twin, "tvv"},
      {"LogTAuftr", Derivation::Twin, "tauftr"},
      {"LogTVers", Derivation::Twin, "tvers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(table(c.table).derivation, c.derivation);
    EXPECT_EQ(table(c.table).base, c.base);
  }

  // Covers every derived table, including those the list above does not name. Each is checked only
  // against its direct base, and since that base is checked in the same pass, a chain such as
  // best, tbest, FBEST is proved link by link.
  for (const TableSpec& derived : catalogue()) {
    if (derived.derivation == Derivation::Own) continue;
    SCOPED_TRACE(derived.name);
    const TableSpec* base = findTable(derived.base);
    ASSERT_NE(base, nullptr);
    rt::db::Structure expected = base->fields;
    if (derived.derivation != Derivation::Twin) {
      const rt::db::Structure& added =
          derived.derivation == Derivation::Tracking ? trackingFields() : changeLogFields();
      expected.insert(expected.end(), added.begin(), added.end());
    }
    EXPECT_EQ(derived.fields, expected);
    // The tracking and change-log fields are dates and text, so a derived table has a memo field
    // exactly when its base has one.
    EXPECT_EQ(derived.hasMemo(), base->hasMemo());
  }
  // Four tracking fields and three change-log fields make the seven that FBEST has beyond best.
  EXPECT_EQ(table("FBEST").fields.size(), table("best").fields.size() + 7);
}

// Every index file with its key expression, exactly as the check runs build
// them and as the start-up orders the field-description file.
TEST(Catalogue, IndexKeysAreThoseTheCheckRunsBuild) {
  struct Case {
    const char* table;
    const char* file;
    const char* key;
  };
  // The key is compared character for character, so the single blank before "+str(day" belongs to
  // it and must not be tidied away.
  const char* workLine =
      "str(auftrnr,6,0)+str(year(datum),4,0)+str(month(datum),2,0) +str(day(datum),2,0)+str(zeit,5,2)";
  const char* cashDate = "str(year(datum),4)+str(month(datum),2)+str(day(datum),2)";
  const std::vector<Case> cases = {
      {"best", "xauftrnr", "str(auftrnr,6,0)"},
      {"best", "xname", "Upper(name)"},
      {"vv", "xvvauf", "str(auftrnr,6,0) + StrZero(Val(bb),2,0)"},
      {"auftr", "xaufauf", "str(auftrnr,6,0) + rn + kennz + zeile"},
      {"arb", "xarbauf", workLine},
      {"art", "xart_lei", "art_lei"},
      {"vers", "xverskz", "verskz"},
      {"lzu", "xlzu", "art_lei"},
      {"txdat", "xtx", "txname"},
      {"abest", "xaauftrn", "str(auftrnr,6,0)"},
      {"avv", "xavvauf", "str(auftrnr,6,0)"},
      {"aauftr", "xaaufauf", "str(auftrnr,6,0) + kennz"},
      {"aarb", "xaarbauf", "str(auftrnr,6,0)"},
      {"gesamt", "xgesamt", "gname"},
      {"serie", "xserie", "str(zeile,4,0)"},
      {"folge", "xfolge", "txname"},
      {"term", "xterm", "str(year(datum))+str(month(datum))+str(day(datum))+berater"},
      {"vbest", "xvauftrn", "strZero(auftrnr,6,0)"},
      {"vbest", "xvname", "Upper(name)"},
      {"vvv", "xvvvauf", "str(auftrnr,6,0)"},
      {"vauftr", "xvaufauf", "str(auftrnr,6,0) + rn + kennz + zeile"},
      {"varb", "xvarbauf", workLine},
      {"adran", "xadran", "auftrnr"},
      {"plzan", "xplzan", "plz"},
      {"MAHNUNG", "xMahnung", "Str(auftrnr,6,0)"},
      {"kbbuch", "xkbbuch", cashDate},
      {"kbtext", "xkbtext", "txnr"},
      {"kbbetrag", "xkbbetr", cashDate},
      {"s_.tak", "xFldPos", "Upper(fname)+StrZero(field_pos+1000,4,0)"},
  };
  // The cases below prove that each listed index exists; the equal total proves that the catalogue
  // holds no index beyond them. A new index therefore needs its row here too.
  std::size_t total = 0;
  for (const TableSpec& t : catalogue()) total += t.indexes.size();
  EXPECT_EQ(total, cases.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const TableSpec& indexed = table(c.table);
    const IndexSpec* index = nullptr;
    for (const IndexSpec& candidate : indexed.indexes)
      if (candidate.file == c.file) index = &candidate;
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->key, c.key);
  }
}

TEST(Catalogue, IndexKeysReadOnlyFieldsOfTheirTable) {
  // The scanner is tried on known keys first, since a scanner that returned nothing would let the
  // loop below pass without checking a key. Here str, StrZero and Val drop out as functions, and
  // the numbers are skipped.
  EXPECT_EQ(fieldsReadBy("str(auftrnr,6,0) + StrZero(Val(bb),2,0)"), (std::vector<std::string>{"auftrnr", "bb"}));
  EXPECT_EQ(fieldsReadBy("str(zeit,5,2)+str (x)"), (std::vector<std::string>{"zeit", "x"}));
  for (const TableSpec& t : catalogue())
    for (const IndexSpec& index : t.indexes)
      for (const std::string& name : fieldsReadBy(index.key))
        EXPECT_NE(t.field(name), nullptr) << t.name << ": " << index.file << " reads " << name;
}

// A table the check runs need but cannot find ends their run, so every
// indexed table comes with a new installation, except the optional
// field-description file.
TEST(Catalogue, EveryIndexedTableIsInstalledInTheDataDirectory) {
  for (const TableSpec& t : catalogue()) {
    // Tables without an index are passed over, so AK_F_LOG and MWSTDAT get their own checks below.
    if (t.indexes.empty() || t.format == Format::Sdf) continue;
    EXPECT_TRUE(t.installed) << t.name;
    EXPECT_EQ(t.place, Place::Data) << t.name;
  }
  // The error handler opens the error log without retries, so it cannot wait for a check run.
  EXPECT_TRUE(table("AK_F_LOG").installed);
  EXPECT_TRUE(table("AK_F_LOG").hasMemo());
  EXPECT_TRUE(table("MAHNUNG").hasMemo());
  EXPECT_FALSE(table("MWSTDAT").hasMemo());
  EXPECT_EQ(table("MWSTDAT").place, Place::Local);
}

TEST(Catalogue, InitialRecordsFitTheirFields) {
  for (const TableSpec& t : catalogue()) {
    for (const Record& record : t.records) {
      for (const auto& [name, value] : record) {
        SCOPED_TRACE(t.name + "." + name);
        const rt::db::FieldSpec* field = t.field(name);
        // Ends the test at an unknown field name, because the field is dereferenced on the next
        // line.
        ASSERT_NE(field, nullptr);
        switch (field->type) {
          case 'C':
            ASSERT_TRUE(value.isText());
            // Text is held in CP850 with one byte per character, so its byte count can be compared
            // directly with the field width.
            EXPECT_LE(value.text().size(), static_cast<std::size_t>(field->width));
            break;
          case 'N':
            ASSERT_TRUE(value.isNumber());
            // An asterisk in the formatted text is the sign that the number does not fit the
            // field's width and decimals.
            EXPECT_EQ(rt::formatNumber(value.num(), field->width, field->decimals).find('*'), std::string::npos);
            break;
          // Initial records may set only text and number fields; a value for a date or memo field
          // fails here.
          default: ADD_FAILURE() << "no initial value of type " << field->type;
        }
      }
    }
  }
}

std::string valueIn(const Record& record, const std::string& field) {
  // Field names are compared exactly, case included. A field the record does not name yields an
  // empty string, the same as one set to empty text.
  for (const auto& [name, value] : record)
    if (name == field) return value.text();
  return {};
}

TEST(Catalogue, ANewInstallationHoldsItsOneRecordTables) {
  for (const char* name : {"MWSTDAT", "vektexte"}) EXPECT_EQ(table(name).records.size(), 1u) << name;

  const Record& settings = table("MWSTDAT").records.front();
  EXPECT_EQ(valueIn(settings, "DATVER"), "C:\\QIRA\\");
  EXPECT_EQ(valueIn(settings, "NETVER"), "M:\\QIRA\\");
  EXPECT_EQ(valueIn(settings, "F10"), "LPT1");
  EXPECT_EQ(valueIn(settings, "F11"), "HP");
  // The system number is the station's position in the 20-character tracking flag.
  double system = rt::parseNumber(valueIn(settings, "SYSTEM"));
  EXPECT_GE(system, 1);
  EXPECT_LE(system, 20);

  // Blanked insurance lines copy the texts of the empty address.
  const std::vector<Record>& addresses = table("vers").records;
  // Exactly one address is expected, and front() below depends on it.
  ASSERT_EQ(addresses.size(), 1u);
  EXPECT_EQ(valueIn(addresses.front(), "VERSKZ"), "LEER");
  EXPECT_FALSE(valueIn(addresses.front(), "NAME1").empty());

  // Once ZBTXT1 exists the check run writes no texts, so the installation writes them.
  const Record& texts = table("vektexte").records.front();
  for (const char* standard : {"RTEXT1", "RETXT1", "RETXT2", "GUTXT1"})
    EXPECT_FALSE(valueIn(texts, standard).empty()) << standard;
  // A text absent from both records compares as empty with empty, so this also ensures that the
  // installation fills no payment text that the check run would leave blank.
  for (const rt::db::FieldSpec& field : paymentTextFields())
    EXPECT_EQ(valueIn(texts, field.name), valueIn(paymentTextDefaults(), field.name)) << field.name;
  for (const char* labelled : {"ZBTXT3", "ZBTXT4", "ZBTXT5", "ZBTXT6"}) {
    std::string label = valueIn(paymentTextDefaults(), labelled);
    EXPECT_EQ(label.size(), 19u) << labelled;
    EXPECT_EQ(label.substr(0, 3), "   ") << labelled;
  }

  // The line printers' control strings, then the page printer's fonts. A geometry string is read
  // as four three-digit numbers; a pitch of 0 is useless on either printer.
  const std::vector<Record>& printers = table("drubef").records;
  // Stops here unless both records exist, since printers[1] is read further down.
  ASSERT_EQ(printers.size(), 2u);
  for (const Record& commands : printers) {
    // The twelve digits split into numbers at offsets 0, 3, 6 and 9, and the last two must be
    // above zero. For example, "000000010012" gives 10 and 12 and passes, while "000000000012"
    // fails on the third number.
    for (const char* geometry : {"HPRES5", "EPRES5"}) {
      std::string text = valueIn(commands, geometry);
      ASSERT_EQ(text.size(), 12u) << geometry;
      EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << geometry;
      EXPECT_GT(std::stoi(text.substr(6, 3)), 0) << geometry;
      EXPECT_GT(std::stoi(text.substr(9, 3)), 0) << geometry;
    }
    for (const char* slot : {"HPNORM", "HP12P", "HP14P", "HPRES1", "HPRES2", "HPRES3", "HPRES4", "EPNORM", "EP12P",
                             "EP14P", "EPRES1", "EPRES2", "EPRES3", "EPRES4"})
      EXPECT_FALSE(valueIn(commands, slot).empty()) << slot;
  }
  EXPECT_EQ(valueIn(printers[1], "HP12P"), "12.Courier New Fett");

  // The form manager opens bl_1 without filling it up to its 50 elements.
  const std::vector<Record>& elements = table("bl_1").records;
  EXPECT_EQ(elements.size(), 50u);
  // An empty Record names no field, so each of the fifty elements is a wholly blank record.
  for (const Record& element : elements) EXPECT_TRUE(element.empty());
}

}  // namespace
}  // namespace tables
