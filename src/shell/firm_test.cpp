/*
 * Feeds firm data through two ways in and checks what comes out. The first tests hand text
 * straight to parseFirm, take refusals back as text through refusal(), and send accepted data
 * through firmFileText and parseFirm again. The later ones write the file at kFirmFile, and some
 * set settings fields, before they call the functions that look the firm up themselves. Order
 * matters in those: the sample firm is checked before a file is written, and the key script is
 * laid down before the call that opens a box.
 */
#include "shell/firm.h"

#include <gtest/gtest.h>

#include <functional>

#include "print/screen_frame.h"
#include "rt/console/keys.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/os/whole_file.h"
#include "shell/shell.h"
#include "shell/shell_testing.h"

namespace shell {
namespace {

using namespace rt::literals;

const char* const kFirmText =
    "\xEF\xBB\xBF# Bestattungen Hohlweg\r\n"
    "name = Bestattungen Hohlweg\r\n"
    "Strasse=Am Anger 7\r\n"
    "PLZ=29221\r\n"
    "Ort=Celle\r\n"
    "\r\n"
    "Telefon=(05141) 2233\r\n"
    "Filiale=wi;35;29308 Winsen (Aller);Markt 1;(05143) 123\r\n"
    "Filiale=BE;2;29303 Bergen\r\n";

// Gives the reason parseFirm refuses a text, ready to compare with the UTF-8 literals of the
// tests. An exception of another type than rt::Error is not caught here and fails the calling
// test.
std::string refusal(std::string_view text) {
  try {
    parseFirm(text);
  } catch (const rt::Error& error) {
    // A wrong kind is recorded as a failure without ending the function, so the description is
    // still returned and compared.
    EXPECT_EQ(error.kind(), rt::Error::Kind::Data);
    // The description comes in CP850; unconverted, the umlauts in the expected texts would not
    // match.
    return rt::cp850ToUtf8(error.description());
  }
  // Reached only when nothing was thrown. The word equals none of the expected reasons, so a text
  // wrongly accepted fails the comparison and shows as such.
  return "angenommen";
}

TEST(FirmFile, ReadsWhatAFirmWritesInAnEditor) {
  const Firm firm = parseFirm(kFirmText);
  EXPECT_EQ(firm.name, "Bestattungen Hohlweg");
  EXPECT_EQ(firm.street, "Am Anger 7");
  EXPECT_EQ(firm.postcode + " " + firm.town, "29221 Celle");
  EXPECT_EQ(firm.telephone, "(05141) 2233");
  EXPECT_EQ(firm.bank, "");
  ASSERT_EQ(firm.branches.size(), 2u);
  // The code given as "wi" is held as "WI". The digits "35" are two separate digits, 3 and 5, not
  // the number thirty-five.
  EXPECT_EQ(firm.branches[0], (Office{"WI", "35", "29308 Winsen (Aller)", "Markt 1", "(05143) 123"}));
  // The line ends after the third part, so street and telephone stay empty instead of the branch
  // being refused.
  EXPECT_EQ(firm.branches[1], (Office{"BE", "2", "29303 Bergen", "", ""}));
}

TEST(FirmFile, TheFileFormReadsBackAsItWas) {
  // Firm compares member by member, so an entry that firmFileText left out would come back empty
  // and fail here, provided the sample firm has a value for it.
  EXPECT_EQ(parseFirm(firmFileText(sampleFirm())), sampleFirm());
  // The two firms are compared, not the two texts: the comment line, the empty line and the
  // spelling "Strasse" are no part of the data.
  EXPECT_EQ(parseFirm(firmFileText(parseFirm(kFirmText))), parseFirm(kFirmText));
}

TEST(FirmFile, WhatTheProgramCannotTakeIsNamedWithItsLine) {
  const std::string firm = "Name=B\nStraße=Weg 1\nPLZ=29221\nOrt=Celle\n";
  // Limits are tried one past the end: 29 characters where 28 fit, 21 where 20 fit, 11 where 10
  // fit. The two "Kasse" cases differ in cause but share a reason: the first has a valid UTF-8
  // character that CP850 lacks, the second a sequence cut off after its first byte. An entry
  // without a line is reported without a number, whereas "Name=" with nothing behind it is
  // reported at its line.
  const struct {
    std::string text;
    const char* said;
  } cases[] = {
      {firm + "Fax 0511", "Zeile 5: \"Schlüssel=Wert\" erwartet"},
      {firm + "Fax=0511", "Zeile 5: unbekannte Angabe \"Fax\""},
      {firm + "ort=Hannover", "Zeile 5: Ort kommt zweimal vor"},
      {"Name=B\nStraße=" + std::string(29, 'x') + "\nPLZ=29221\nOrt=Celle\n", "Zeile 2: Straße: höchstens 28 Zeichen"},
      {firm + "Konto=12345678901", "Zeile 5: Konto: höchstens 10 Zeichen"},
      {firm + "Bank=Kasse \xE2\x82\xAC", "Zeile 5: enthält Zeichen, die das Programm nicht darstellen kann"},
      {firm + "Bank=Kasse \xC3", "Zeile 5: enthält Zeichen, die das Programm nicht darstellen kann"},
      {firm + "Filiale=WI", "Zeile 5: Filiale: Kürzel;Ziffern;PLZ Ort;Straße;Telefon erwartet"},
      {firm + "Filiale=WI;3a", "Zeile 5: Filiale: die Ziffern der Auftragsnummern fehlen"},
      {firm + "Filiale=W I;3", "Zeile 5: Filiale: das Kürzel ist ein Wort von höchstens 8 Zeichen"},
      {firm + "Filiale=WI;35\nFiliale=BE;52", "Zeile 6: Filiale: die Ziffer 5 hat schon die Filiale WI"},
      {firm + "Filiale=WI;3\nFiliale=wi;4", "Zeile 6: Filiale WI kommt zweimal vor"},
      {"Name=B\nPLZ=29221\nOrt=Celle\n", "Es fehlt die Angabe Straße."},
      {"Name=B\nStraße=Weg 1\nPLZ=2133\nOrt=Celle\n", "Zeile 3: Die PLZ hat fünf Ziffern."},
      {"Name=B\nStraße=Weg 1\nPLZ=2133a\nOrt=Celle\n", "Zeile 3: Die PLZ hat fünf Ziffern."},
      {"Name=\nStraße=Weg 1\nPLZ=29221\nOrt=Celle\n", "Zeile 1: Es fehlt die Angabe Name."},
      {firm + "Filiale=WI;3;2930 Winsen", "Zeile 5: Filiale: PLZ Ort beginnt mit den fünf Ziffern der PLZ"},
      {firm + "Filiale=QZ;3", "Zeile 5: Filiale: das Kürzel QZ gehört der Zentrale oder dem Laptop"},
      {firm + "Filiale=lt;3", "Zeile 5: Filiale: das Kürzel LT gehört der Zentrale oder dem Laptop"},
      {firm + "Filiale=A;1\nFiliale=B;2\nFiliale=C;3\nFiliale=D;4\nFiliale=E;5\nFiliale=F;6",
       "Zeile 10: höchstens fünf Filialen"},
      {firm + "Kurzname=" + std::string(21, 'x'), "Zeile 5: Kurzname: höchstens 20 Zeichen"},
      {firm + "IBAN=DE88 2605 1450 4711 0008 15",
       "Zeile 5: IBAN: die Prüfziffern stimmen nicht, bitte die IBAN prüfen"},
      {firm + "IBAN=DE87 2605 1450 4711 0008 1", "Zeile 5: IBAN: eine deutsche IBAN hat 22 Stellen"},
      {firm + "IBAN=4711000815",
       "Zeile 5: IBAN: zwei Buchstaben des Landes, zwei Prüfziffern und bis zu 30 "
       "Buchstaben oder Ziffern erwartet"},
      {firm + "IBAN=DE87-2605-1450-4711-0008-15",
       "Zeile 5: IBAN: zwei Buchstaben des Landes, zwei Prüfziffern "
       "und bis zu 30 Buchstaben oder Ziffern erwartet"},
      {firm + "BIC=SPQBDE21X",
       "Zeile 5: BIC: 8 oder 11 Stellen erwartet, die ersten sechs Buchstaben (wie SPQBDE21XXX)"},
      {firm + "BIC=SPQ1DE21",
       "Zeile 5: BIC: 8 oder 11 Stellen erwartet, die ersten sechs Buchstaben (wie SPQBDE21XXX)"},
      {firm + "Partner-IBAN=DE71 2606 2433 0600 1234 56",
       "Zeile 5: Partner-IBAN: die Prüfziffern stimmen nicht, bitte die IBAN prüfen"},
      {firm + "Partner-BIC=GENO",
       "Zeile 5: Partner-BIC: 8 oder 11 Stellen erwartet, die ersten sechs Buchstaben (wie SPQBDE21XXX)"},
      {firm + "Steuernummer=181/815/081",
       "Zeile 5: Steuernummer: 10, 11 oder 13 Ziffern erwartet, in Gruppen durch / getrennt (wie 181/815/08155)"},
      {firm + "Steuernummer=181-815-08155",
       "Zeile 5: Steuernummer: 10, 11 oder 13 Ziffern erwartet, in Gruppen durch / getrennt (wie 181/815/08155)"},
      {firm + "Steuernummer=/181/815/08155",
       "Zeile 5: Steuernummer: 10, 11 oder 13 Ziffern erwartet, in Gruppen durch / getrennt (wie 181/815/08155)"},
      {firm + "USt-IdNr=DE136695977", "Zeile 5: USt-IdNr: die Prüfziffer stimmt nicht, bitte die Nummer prüfen"},
      {firm + "USt-IdNr=DE13669597",
       "Zeile 5: USt-IdNr: eine deutsche Nummer ist DE und neun Ziffern (wie DE136695976)"},
      {firm + "USt-IdNr=136695976",
       "Zeile 5: USt-IdNr: zwei Buchstaben des Landes und die Nummer erwartet (wie DE136695976)"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.text), c.said) << c.text;
}

// An IBAN is taken as a firm writes it, with or without blanks, and printed
// in groups of four; an account abroad has a length of its own.
TEST(FirmFile, TheAccountsIbanAndBicAreTakenAsWritten) {
  // Only the required entries, so that the IBAN and BIC lines are the sole difference between the
  // cases.
  const std::string firm = "Name=B\nStraße=Weg 1\nPLZ=29221\nOrt=Celle\n";
  const struct {
    const char* iban;
    const char* bic;
    const char* printedIban;
    const char* printedBic;
  } cases[] = {
      {"de87260514504711000815", "spqbde21xxx", "DE87 2605 1450 4711 0008 15", "SPQBDE21XXX"},
      {"DE87 2605 1450 4711 0008 15", "SPQBDE21", "DE87 2605 1450 4711 0008 15", "SPQBDE21"},
      {"AT61 1904 3002 3457 3201", "", "AT61 1904 3002 3457 3201", ""},
  };
  // Letters come back in capitals and the IBAN regrouped, whichever way it was typed. The Austrian
  // one has 20 places and passes, so the 22 places hold for German ones only. Its "BIC=" line is
  // empty, which is accepted and leaves the field empty.
  for (const auto& c : cases) {
    const Firm read = parseFirm(firm + "IBAN=" + c.iban + "\nBIC=" + c.bic + "\n");
    EXPECT_EQ(read.iban, c.printedIban);
    EXPECT_EQ(read.bic, c.printedBic);
    // The grouped form must itself be acceptable input, since firmFileText writes the IBAN as the
    // firm holds it.
    EXPECT_EQ(parseFirm(firmFileText(read)), read);
  }
}

// Either number the tax office gave, as the firm writes it; the German VAT
// number without blanks, another country's as it comes.
TEST(FirmFile, TheTaxNumberAndTheVatIdentificationNumberAreTakenInTheirForms) {
  const std::string firm = "Name=B\nStraße=Weg 1\nPLZ=29221\nOrt=Celle\n";
  // The tax numbers cover the three accepted lengths: 181/815/08155 has 11 digits, 9181081508155
  // has 13 and "21 815 08150" has 10. Their separators are kept as typed, blanks included, while
  // the German VAT number loses its blanks and gets capitals.
  const struct {
    const char* lines;
    const char* taxNumber;
    const char* vatId;
    std::vector<std::string> named;
  } cases[] = {
      {"Steuernummer=181/815/08155\n", "181/815/08155", "", {"Steuernummer 181/815/08155"}},
      {"Steuernummer=9181081508155\nUSt-IdNr=de 136 695 976\n",
       "9181081508155",
       "DE136695976",
       {"Steuernummer 9181081508155", "USt-IdNr. DE136695976"}},
      {"USt-IdNr=ATU13585627\n", "", "ATU13585627", {"USt-IdNr. ATU13585627"}},
      {"Steuernummer=21 815 08150\n", "21 815 08150", "", {"Steuernummer 21 815 08150"}},
  };
  for (const auto& c : cases) {
    const Firm read = parseFirm(firm + c.lines);
    EXPECT_EQ(read.taxNumber, c.taxNumber) << c.lines;
    EXPECT_EQ(read.vatId, c.vatId) << c.lines;
    // The order counts too: the tax number stands before the VAT number, and one that is not given
    // leaves no empty line.
    EXPECT_EQ(taxIdentifications(read), c.named) << c.lines;
    EXPECT_EQ(parseFirm(firmFileText(read)), read);
  }
  // The partner's IBAN gets the same capitals and groups of four as the firm's own.
  EXPECT_EQ(parseFirm(firm + "Partner-IBAN=de70260624330600123456\nPartner-BIC=genodef1kes\n").partnerIban,
            "DE70 2606 2433 0600 1234 56");
}

// A file with several mistakes is mended in one go: each bad line is named,
// and what is missing after them.
TEST(FirmFile, EveryLineItCannotTakeIsNamed) {
  EXPECT_EQ(refusal("Name=B\nPLZ=2133\nFax=0511\nOrt=Celle\nOrt=Bergen\nFiliale=WI;3;Winsen\n"),
            "Zeile 2: Die PLZ hat fünf Ziffern.\n"
            "Zeile 3: unbekannte Angabe \"Fax\"\n"
            "Zeile 5: Ort kommt zweimal vor\n"
            "Zeile 6: Filiale: PLZ Ort beginnt mit den fünf Ziffern der PLZ\n"
            "Es fehlt die Angabe Straße.");
}

// Adds nothing to ShellTest but a name for the group. Its tests count on starting without a firm
// file.
class InstallationFirm : public testing::ShellTest {};

TEST_F(InstallationFirm, IsTheFirmFileOrTheSampleFirm) {
  EXPECT_EQ(firm(), sampleFirm()) << "an installation made before the file existed";
  // The same call gives another firm once the file exists, so firm() must not hold on to its first
  // answer.
  ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile, kFirmText));
  EXPECT_EQ(firm().name, "Bestattungen Hohlweg");
}

// A file edited by hand into one the program cannot take never turns into
// the sample firm: whatever wants the firm's data tells which lines are wrong
// and gives up by a notice, the settings' lines standing for the firm too;
// titles and frames show no firm.
TEST_F(InstallationFirm, AFileThatCannotBeReadIsToldAndNeverTheSampleFirm) {
  ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile, std::string(kFirmText) + "IBAN=DE88 2605 1450 4711 0008 15\n"));
  // Street and town now have values that need no file, which proves that firmStreet() and
  // firmTown() look at the file even when the settings could answer.
  setSettings({{"BESTSTR", "Neue Str. 1"}, {"BESTORT", "29223 Celle"}, {"UNTER1", "Anna"}});
  // The results are discarded because a return of any kind is already the failure; only the notice
  // is looked at.
  const std::function<void()> wanting[] = {
      [] { static_cast<void>(firm()); },
      [] { static_cast<void>(firmStreet()); },
      [] { static_cast<void>(firmTown()); },
      [] { static_cast<void>(firmSignature()); },
      [] { printSender(7, 5); },
      [] { static_cast<void>(officeFooters()); },
      [] { static_cast<void>(partnerName()); },
      [] { static_cast<void>(firmShortName()); },
  };
  for (const auto& want : wanting) {
    std::string told;
    // The script is laid down before the call, since the box waits for its key inside want(). The
    // look comes first, to copy the screen while the box still stands.
    keys().look([&] {
      for (const std::string& row : screen()) told += row + "\n";
    });
    readAndEnter();
    try {
      want();
      ADD_FAILURE() << "taken";
    } catch (const rt::Error& notice) {
      EXPECT_EQ(notice.severity(), 1);
      // The text searched for is plain ASCII, the same in CP850 and UTF-8, so the description
      // needs no conversion.
      EXPECT_NE(notice.description().find("Zeile 10: IBAN"), std::string::npos) << notice.description();
    }
    // Proves that the box appeared and took its keys. A look left unused would also still refer to
    // `told`, which ends with this turn of the loop.
    EXPECT_TRUE(keys().scriptDone());
    for (const char* line : {"Die Firmendaten in C:\\QIRA\\FIRMA.INI sind fehlerhaft:",
                             "Zeile 10: IBAN: die Prüfziffern stimmen nicht, bitte die IBAN prüfen",
                             "Gedruckt wird mit den Firmendaten erst, wenn die Datei berichtigt ist."})
      EXPECT_NE(told.find(line), std::string::npos) << line << " in\n" << told;
  }
  // The bad file is still in place, but no keys are scripted here: these four answer with nothing
  // instead of opening a box or throwing.
  EXPECT_EQ(shownFirm(), std::nullopt);
  EXPECT_EQ(firmTitle(), "");
  EXPECT_EQ(firmSignedTown(), "");
  EXPECT_EQ(firmFrameName(), "");
}

// The box holds what 25 rows can; a branch's reason keeps its separators as commas.
TEST_F(InstallationFirm, TheFaultNamesTheFileAndAsManyLinesAsTheScreenHolds) {
  // A missing file is no fault, as the sample firm stands in for it.
  EXPECT_TRUE(firmFileFault().empty());
  std::string text = "Name=B\nStraße=Weg 1\nPLZ=29221\nOrt=Celle\nFiliale=WI\n";
  for (int n = 0; n < 9; ++n) text += "Fax=0511\n";
  ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile, text));
  const std::vector<std::string> lines = firmFileFault();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Die Firmendaten in C:\\QIRA\\FIRMA.INI sind fehlerhaft:");
  EXPECT_EQ(rt::cp850ToUtf8(lines[1]), "Zeile 5: Filiale: Kürzel;Ziffern;PLZ Ort;Straße;Telefon erwartet");
  EXPECT_EQ(lines[8], "Zeile 12: unbekannte Angabe \"Fax\"");
  EXPECT_EQ(lines[9], "... und 2 weitere");
  std::string told;
  keys().look([&] {
    for (const std::string& row : screen()) told += row + "\n";
  });
  // Enter follows the look, so the screen is copied before the box closes.
  keys().press(rt::console::key::Enter);
  tellFirmFileFault("Folge");
  EXPECT_NE(told.find("Filiale: Kürzel,Ziffern,PLZ Ort,Straße,Telefon erwartet"), std::string::npos) << told;
  EXPECT_NE(told.find("... und 2 weitere"), std::string::npos) << told;
}

// The header and the letters show the settings' lines, which the settings
// panel edits; blank ones leave the firm file's.
TEST_F(InstallationFirm, StreetAndTownComeFromTheSettingsFirst) {
  ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile, kFirmText));
  EXPECT_EQ(firmStreet(), "Am Anger 7");
  EXPECT_EQ(firmTown(), "29221 Celle");
  // BESTORT holds postcode and town as one line and replaces both parts of the file's at once.
  setSettings({{"BESTSTR", "Neue Str. 1"}, {"BESTORT", "29223 Celle"}});
  EXPECT_EQ(firmStreet(), "Neue Str. 1");
  EXPECT_EQ(firmTown(), "29223 Celle");
}

TEST_F(InstallationFirm, TheSignatureComesFromTheSettingsFirst) {
  EXPECT_EQ(firmSignature(), "Tiro Vorlandtke") << "the sample firm";
  ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile, kFirmText));
  EXPECT_EQ(firmSignature(), "Bestattungen Hohlweg") << "a firm without signatories signs with its name";
  setSettings({{"UNTER1", "Anna"}, {"UNTER2", "Hohlweg"}});
  // The two fields are joined by one blank and go before the name that the file alone gave.
  EXPECT_EQ(firmSignature(), "Anna Hohlweg");
}

// Window titles and the texts that name the firm say what the sample firm's always said, and another firm's own.
TEST_F(InstallationFirm, TitlesNameTheInstallationsFirm) {
  EXPECT_EQ(firmTitle(), "Bestattungs-Institut Tiro Vorlandtke Quellbrunn");
  EXPECT_EQ(firmSignedTown(), "Tiro Vorlandtke Quellbrunn");
  ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile, kFirmText));
  // This firm has no signatories, so its signature is its name and both titles read the same; the
  // sample firm above tells the two functions apart.
  EXPECT_EQ(firmTitle(), "Bestattungen Hohlweg Celle");
  EXPECT_EQ(firmSignedTown(), "Bestattungen Hohlweg Celle");
}

// The short name is the firm's own word for itself, never a piece of its
// signature: "& Söhne", "GmbH" or "e.K." at the end name no firm.
TEST_F(InstallationFirm, TheShortNameIsTheFirmFilesOrTheFirstWordOfItsName) {
  // Left without a name, which the cases bring along in front.
  const std::string address = "Straße=Weg 1\nPLZ=29221\nOrt=Celle\n";
  const struct {
    std::string lines;
    const char* shortName;
  } cases[] = {
      {"Name=Bestattungshaus Wöltje & Söhne\nUnterschrift1=Jan\nUnterschrift2=Wöltje & Söhne\n", "Bestattungshaus"},
      {"Name=Bestattungshaus Wöltje & Söhne\nKurzname=Wöltje\n", "Wöltje"},
      {"Name=Kämpfer-Schönborn GmbH\n", "Kämpfer-Schönborn"},
      {"Name=Pietät\nUnterschrift2=e.K.\n", "Pietät"},
  };
  EXPECT_EQ(firmShortName(), "Vorlandtke") << "the sample firm";
  // Each turn writes over the file of the one before. In the first case the signature holds
  // "Wöltje", yet the first word of the name is expected.
  for (const auto& c : cases) {
    ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile, c.lines + address));
    EXPECT_EQ(rt::cp850ToUtf8(firmShortName()), c.shortName) << c.lines;
  }
  // The file of the last case, "Pietät", is still there, so only the settings have changed since
  // the comparison before.
  setSettings({{"UNTER1", "Anna"}, {"UNTER2", "Hohlweg GmbH"}});
  EXPECT_EQ(rt::cp850ToUtf8(firmShortName()), "Pietät") << "the signature names no firm";
}

// Every text-mode frame names the installation's firm in its place over
// the underline: the whole name where it fits, else the short name.
TEST_F(InstallationFirm, TextModeFramesNameTheInstallationsFirm) {
  registerRoutines();
  const std::string address = "Straße=Weg 1\nPLZ=29221\nOrt=Celle\n";
  // The places shown are 23 wide: 21 for the name and a blank on either side. "Bestattungen
  // Hohlweg" has 20 characters and fits, with the odd blank going to the right. "Wöltje" leaves 15
  // over, 7 before it and 8 after. The last name is too long and has no Kurzname, so its first
  // word stands in.
  const struct {
    std::string lines;
    const char* shown;
  } cases[] = {
      {"", " Verezovavizezirizuvad "},
      {"Name=Bestattungen Hohlweg\n", " Bestattungen Hohlweg  "},
      {"Name=Bestattungshaus Wöltje & Söhne\nKurzname=Wöltje\n", "        Wöltje         "},
      {"Name=Pietät Kämpfer-Schönborn Nachf. GmbH\n", "        Pietät         "},
  };
  for (const auto& c : cases) {
    // The case without lines leaves the file missing, which shows the sample firm. It has to come
    // first, because files written by later cases stay.
    if (!c.lines.empty()) {
      ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile, c.lines + address));
    }
    print::BILD();
    std::string place;
    // Columns 50 to 72 of row 1, one CP850 byte each. They are converted together afterwards, as
    // an umlaut takes two bytes in UTF-8 and would upset a count by column.
    for (int column = 50; column < 73; ++column)
      place += static_cast<char>(rt::console::console().screen().at(1, column).character);
    EXPECT_EQ(rt::cp850ToUtf8(place), c.shown) << c.lines;
  }
}

// The claim letters' feet by the digits the fixed rows stand for: 2, 4, 5
// or 6, and the head office.
TEST_F(InstallationFirm, OfficeFeetFollowTheBranchesDigits) {
  ASSERT_TRUE(rt::os::writeWholeFile(kFirmFile, kFirmText));
  const OfficeFooter head{"29221 Celle, Am Anger 7", "Telefon (05141) 2233"};
  // In order: digit 2 is Bergen's, which without street and telephone gets neither a comma nor the
  // word "Telefon"; digit 4 belongs to no branch and falls to the head office; digit 5 is
  // Winsen's, out of its "35"; the head office closes the row.
  EXPECT_EQ(officeFooters(),
            (std::array<OfficeFooter, 4>{OfficeFooter{"29303 Bergen", ""}, head,
                                         OfficeFooter{"29308 Winsen (Aller), Markt 1", "Telefon (05143) 123"}, head}));
}

}  // namespace
}  // namespace shell
