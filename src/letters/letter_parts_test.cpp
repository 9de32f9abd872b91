/*
 * Checks the letter parts one by one against a sample case, which writeCase changes field by
 * field, and against templates written just before they are read. The expected texts are in code
 * page 850, given by the _cp850 suffix or as single bytes such as \x81 for "ü", though templates
 * are stored in Windows-1252. Blanks in them matter, since most fields keep their width.
 */
#include "letters/letter_parts.h"

#include <gtest/gtest.h>

#include "letters/dialog_values.h"
#include "letters/letters_testing.h"
#include "print/registration.h"
#include "rt/core/codepage.h"
#include "rt/core/value.h"
#include "rt/os/whole_file.h"
#include "shell/firm.h"

namespace letters {
namespace {

using namespace rt::literals;

class LetterParts : public testing::DunningTest {};

// The expected texts fix the edges of the cut. Blanks right before the marker go, but a line break
// there stays; text behind the marker on its line is lost. After that line one empty line and the
// leading blanks are dropped, while trailing blanks remain. Single line feeds come back as CR LF.
TEST_F(LetterParts, TemplatesDivideAtTheirFirstMarkerLine) {
  struct Case {
    const char* name;
    const char* file;  // UTF-8, written in Windows-1252
    std::string_view opening;
    std::string_view closing;
  } cases[] = {
      {"no marker", "Eins\r\nZwei", "Eins\r\nZwei", "Eins\r\nZwei"},
      {"table before amount", "Eins\r\nvor $Tabelle dann $Betrag\r\nZwei", "Eins\r\nvor", "Zwei"},
      {"amount only", "Oben\r\n$Betrag\r\nUnten", "Oben\r\n", "Unten"},
      {"marker on the last line", "Oben\r\n$Tabelle", "Oben\r\n", ""},
      {"one empty line dropped", "Oben\r\n$Tabelle\r\n\r\n\r\nUnten", "Oben\r\n", "\r\nUnten"},
      {"text behind the marker", "Oben  $Tabelle dahinter\r\n   Unten  ", "Oben", "Unten  "},
      {"line feeds alone", "Oben\n$Tabelle\nUnten\n", "Oben\r\n", "Unten\r\n"},
      {"umlauts", "Gebühr $Tabelle\r\nGrüße", "Gebühr"_cp850, "Grüße"_cp850},
  };
  for (const Case& c : cases) {
    writeTemplate("ERINNER.txt", c.file);
    EXPECT_EQ(VorText("ERINNER.txt"), c.opening) << c.name;
    EXPECT_EQ(NachText("ERINNER.txt"), c.closing) << c.name;
  }
}

TEST_F(LetterParts, AMissingTemplateGivesEmptyTexts) {
  EXPECT_EQ(VorText("MAHNUNG3.txt"), "");
  EXPECT_EQ(NachText("MAHNUNG3.txt"), "");
}

TEST_F(LetterParts, ATemplateIsFoundWhateverTheCaseOfItsName) {
  // Written and asked for in different case, which matters on a file system that tells them apart.
  writeTemplate("mahnung1.TXT", "Oben $Betrag\r\nUnten");
  EXPECT_EQ(VorText("MAHNUNG1.txt"), "Oben");
}

TEST_F(LetterParts, PlaceholdersNameTheDialogsValues) {
  writeTemplate("ERINNER.txt", "Frist $nFrist Tage $Tabelle\r\nGebühr $nMahnGeb EUR für $cAufP");
  // A named object, so that it lives until the end of the test and not just to the end of its
  // statement.
  const DialogValues values("  4711");
  setPaymentPeriod(14);
  setDunningFee(7.5);
  EXPECT_EQ(VorText("ERINNER.txt"), "Frist 14 Tage");
  // The fee of 7.5 is written with two decimals, and the case number loses its leading blanks.
  EXPECT_EQ(NachText("ERINNER.txt"), "Geb\x81hr 7.50 EUR f\x81r 4711");
}

TEST_F(LetterParts, SalutationsGreetingsAndSubjects) {
  struct Case {
    const char* salutation;
    std::string_view name;
    std::string_view address;  // Anrede with title
    std::string_view word;     // Anrede without title
    std::string_view greeting;
    std::string_view subject;  // line 2 of Betreff, trimmed
  } cases[] = {
      {"Herr Dr.", "Müller"_cp850, "Herrn Dr.  ", "Herrn ", "Sehr geehrter Herr Dr. M\x81ller,",
       "Sterbefall: Herrn Dr. Karl Brenner"},
      {"Herr", "Weber", "Herrn      ", "Herrn ", "Sehr geehrter Herr Weber,", "Sterbefall: Herrn Karl Brenner"},
      {"Herrn", "Weber", "Herrn     ", "Herrn ", "Sehr geehrter Herr Weber,", "Sterbefall: Herrn Karl Brenner"},
      {"Frau", "Weber", "Frau      ", "Frau ", "Sehr geehrte Frau Weber,", "Sterbefall: Frau Karl Brenner"},
      {"Eheleute", "Weber", "Eheleute  ", "Eheleute ", "Sehr geehrte Frau Weber, sehr geehrter Herr Weber,",
       "Sterbefall: Eheleute Karl Brenner"},
      {"", "Herrn Dr. Müller"_cp850, "          ", " ", "Sehr geehrter Herr Dr. M\x81ller,",
       "Sterbefall: Karl Brenner"},
      {"", "Frau Dr. Weber", "          ", " ", "Sehr geehrte Frau Dr. Weber,", "Sterbefall: Karl Brenner"},
      {"", "", "          ", " ", "Sehr geehrte Damen und Herren,", "Sterbefall: Karl Brenner"},
      {"Herr", "", "Herrn      ", "Herrn ", "Sehr geehrte Damen und Herren,", "Sterbefall: Herrn Karl Brenner"},
  };
  for (const Case& c : cases) {
    writeCase({{"ANREDE", c.salutation}, {"ANSP_ANR", c.salutation}, {"ANSP_NAME", c.name}});
    // Padded to ten characters as the field delivers it. This is why an empty salutation comes
    // back as ten blanks, and as a single blank without the title.
    const std::string salutation = rt::padRight(c.salutation, 10);
    EXPECT_EQ(Anrede(salutation), c.address) << c.salutation;
    EXPECT_EQ(Anrede(salutation, false), c.word) << c.salutation;
    EXPECT_EQ(SehrGeehrte(), c.greeting) << c.salutation << "/" << c.name;
    const std::string subject = Betreff("1. MAHNUNG");
    // The second line begins two characters after the first break, past its CR LF, and runs to the
    // next break.
    const std::size_t second = subject.find("\r\n") + 2;
    EXPECT_EQ(rt::trimRight(subject.substr(second, subject.find("\r\n", second) - second)), c.subject) << c.salutation;
  }
}

// The address keeps its fields' widths; a name joined from its parts stands
// without the blanks of its fields.
TEST_F(LetterParts, TheAddressKeepsTheFieldsWidthsAndTheNamesStandJoined) {
  EXPECT_EQ(Adresse(), "Frau      \r\nErika Brenner\r\n" + rt::padRight("Lindenweg 3", 28) + "\r\n\r\n" +
                           rt::padRight("37413 Ahlbach", 28));
  // Three blanks stand before 4711: one from the label and two from the number's own padding to
  // six characters.
  EXPECT_EQ(Betreff("ERINNERUNG"),
            "ERINNERUNG\r\nSterbefall: Herrn Karl Brenner\r\nAuftragnummer:   4711 (bitte bei Antwort/Zahlung stets "
            "angeben)\r\n");
}

// A deceased whose first name is not known follows the salutation after one
// blank, in the subject and where a template joins the name by name.
TEST_F(LetterParts, ADeceasedWithoutAFirstNameFollowsTheSalutationAfterOneBlank) {
  // The blank first name must be left out of the joining altogether, or two blanks would follow
  // the salutation.
  writeCase({{"ANREDE", "Frau"}, {"VORNAME", "   "}, {"NAME", "Lammers"}});
  EXPECT_EQ(Betreff("ERINNERUNG"),
            "ERINNERUNG\r\nSterbefall: Frau Lammers\r\nAuftragnummer:   4711 (bitte bei "
            "Antwort/Zahlung stets angeben)\r\n");
  print::registerPrint();
  writeTemplate("ERINNER.txt", "für die Bestattung von $Verbunden(Chr(32),1->vorname,1->name)\r\nzum Auftrag $Betrag");
  // The template joins the name by a call of its own, so it is checked apart from Betreff and must
  // agree with it.
  EXPECT_EQ(VorText("ERINNER.txt"), "für die Bestattung von Lammers\r\nzum Auftrag"_cp850);
}

// A firm as the client: its name alone on the name line, at the address's
// left edge, and a greeting to nobody in person.
TEST_F(LetterParts, AFirmAsTheClientIsAddressedByItsNameAlone) {
  for (const char* first : {"", "   "}) {
    writeCase({{"ANSP_ANR", "Firma"}, {"ANSP_VNAME", first}, {"ANSP_NAME", "Schreinerei Grasegger GmbH"}});
    EXPECT_EQ(Adresse(), "Firma     \r\nSchreinerei Grasegger GmbH\r\n" + rt::padRight("Lindenweg 3", 28) + "\r\n\r\n" +
                             rt::padRight("37413 Ahlbach", 28))
        << "[" << first << "]";
    // The name is filled here, so it is the salutation "Firma" that leads to the general greeting.
    EXPECT_EQ(SehrGeehrte(), "Sehr geehrte Damen und Herren,");
  }
}

TEST_F(LetterParts, ThePlaceFollowsTheCaseNumbersDigits) {
  // Out of order on purpose: a two-digit code is tried before the one-digit code of its digit.
  const PlaceRow rows[] = {{"1", "11111 Eins, den "}, {"2", "22222 Zwei, den "}, {"12", "12121 Zwölf, den "_cp850}};
  struct Case {
    const char* number;
    const char* place;
  } cases[] = {
      {"  1234", "12121 Zw\x94lf, den "},   {"  1534", "11111 Eins, den "},       {"  2999", "22222 Zwei, den "},
      {"   123", "37412 Quellbrunn, den "}, {"  3000", "37412 Quellbrunn, den "}, {"123456", "37412 Quellbrunn, den "},
  };
  // In "  1234" the third and fourth characters are 1 and 2, so the row "12" wins; "  1534" has no
  // row "15" and falls back to "1". In "   123" the third character is a blank, and "123456" gives
  // 3 and 4: neither finds a row, so the firm's town is used.
  for (const Case& c : cases) EXPECT_EQ(placeText(c.number, rows), c.place) << c.number;
}

// Case 4711: the sample firm's branch in Kestorf handles the digit 4; a firm
// whose branches do not leaves the letter to its own town.
TEST_F(LetterParts, ThePlaceTableIsTheInstallationsBranches) {
  EXPECT_EQ(OrtDatum(), "37520 Kestorf, den 20.05.2004");
  // The firm file is replaced between two calls, so the next OrtDatum must work from the new
  // content.
  rt::os::writeWholeFile(shell::kFirmFile,
                         "Name=Bestattungen Hohlweg\nStraße=Am Anger 7\nPLZ=29221\nOrt=Celle\n"
                         "Filiale=WI;35;29308 Winsen (Aller);Markt 1;(05143) 123\n");
  EXPECT_EQ(OrtDatum(), "29221 Celle, den 20.05.2004");
  // The third and fourth characters are now 3 and 7. The branch entry "35" still matches, so its
  // digits count one by one and not as a two-digit code.
  writeCase({{"AUFTRNR", 3711.0}});
  EXPECT_EQ(OrtDatum(), "29308 Winsen (Aller), den 20.05.2004");
}

}  // namespace
}  // namespace letters
