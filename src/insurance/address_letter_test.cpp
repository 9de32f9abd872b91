/*
 * Runs the letter and the envelope against a prepared case and checks what reaches the letter
 * file, the word processor, the message box and the recorded print jobs. The fixture puts a small
 * script in the word processor's place, and helpers set the client, read the letter back as UTF-8
 * lines and collect the script's arguments. A line's index in the letter equals the row it was put
 * on, so the expectations can be compared directly with the rows in writeLetter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "insurance/insurance.h"
#include "insurance/insurance_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/db.h"
#include "rt/os/paths.h"
#include "tables/work_areas.h"

namespace insurance {
namespace {

using namespace rt::literals;
using Rows = std::vector<std::string>;

const std::string kEsc = "\x1b";

// The letter head for case 4711 and its stand-in word processor, a script
// that writes what it was started with into a file.
class AddressLetterTest : public testing::InsuranceTest {
 protected:
  AddressLetterTest() {
    const std::filesystem::path script = rt::os::hostPath("C:\\QIRA\\schreib.sh");
    // The script writes its arguments to gestartet.txt in its own directory, which is where
    // started() looks for them.
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/gestartet.txt\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    rt::memvars().set("cTextProg", "C:\\QIRA\\schreib.sh");
  }

  // The deceased's salutation is set to "Frau" each time, since the expected subject line depends
  // on it; only the client's values vary. A failed lock ends this helper but not the test that
  // called it.
  void setClient(const char* salutation, const char* name = "Schulz") {
    rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
    ASSERT_TRUE(cases.lock());
    cases.put("ansp_anr", rt::Value(salutation));
    cases.put("ansp_name", rt::Value(name));
    cases.put("anrede", rt::Value("Frau"));
    cases.commit();
    cases.unlockAll();
  }
  // The letter file's lines, Windows-1252 as UTF-8.
  static Rows letter() {
    std::ifstream in(rt::os::hostPath("C:\\QIRA\\auftadr.txt"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Rows lines;
    std::string line;
    // The bytes go by way of Cp850 because the conversion to UTF-8 starts from there. Trailing
    // blanks and carriage returns are cut from each line; for a line of nothing else the search
    // gives npos, and npos + 1 is 0, which leaves an empty string.
    std::istringstream split(rt::cp850ToUtf8(rt::windowsToCp850(bytes.str())));
    while (std::getline(split, line)) lines.push_back(line.substr(0, line.find_last_not_of(" \r") + 1));
    return lines;
  }
  // What the stand-in was started with; it runs on its own, so it is given a moment.
  static std::string started() {
    const std::filesystem::path file = rt::os::hostPath("C:\\QIRA\\gestartet.txt");
    std::string line;
    // At most 100 waits of 20 ms, about two seconds. If nothing arrives the result is empty and
    // the caller's comparison fails.
    for (int wait = 0; wait < 100 && line.empty(); ++wait) {
      std::ifstream in(file);
      std::getline(in, line);
      if (line.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Removed so that the next case cannot read this one's arguments.
    std::filesystem::remove(file);
    return line;
  }
};

TEST_F(AddressLetterTest, TheLetterHeadGoesToARegisterAddressOrToTheClient) {
  openCase();
  const struct {
    const char* name;
    const char* salutation;
    const char* registerName;  // none: the case form's letter to the client
    Rows ending;               // rows 19 to 22
  } cases[] = {
      {"register",
       "Frau",
       "AOK Kestorf",
       {"Auftraggeber:       Frau Eva Schulz", "                    Lindenweg 4, 12345 Kestorf", "",
        "Sehr geehrte Damen und Herren,"}},
      {"register, a person",
       "Frau",
       "Herrn Dr. Berg",
       {"Auftraggeber:       Frau Eva Schulz", "                    Lindenweg 4, 12345 Kestorf", "",
        "Sehr geehrter Herr Dr. Berg,"}},
      {"client Herr", "Herr", nullptr, {"", "", "Sehr geehrter Herr Schulz,"}},
      {"client Herrn", "Herrn", nullptr, {"", "", "Sehr geehrter Herr Schulz,"}},
      {"client Frau", "Frau", nullptr, {"", "", "Sehr geehrte Frau Schulz,"}},
      {"client without salutation", "", nullptr, {"", "", "Sehr geehrte Damen und Herren,"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setClient(c.salutation);
    const bool fromCaseForm = c.registerName == nullptr;
    // Padded to ten characters like the salutation field, because writeLetter compares without
    // trimming. For the client without salutation this gives ten blanks, which still count as the
    // client's own letter.
    const std::string first = fromCaseForm ? rt::padRight(c.salutation, 10) : c.registerName;
    EXPECT_TRUE(AdressBrief(first, fromCaseForm ? "Eva Schulz" : "", "Müllerstraße 3"_cp850, "12345 Kestorf"));
    const Rows lines = letter();
    ASSERT_GE(lines.size(), 22u);
    EXPECT_EQ(lines[8], rt::trimRight(first));
    // Passed in as Cp850 and expected in UTF-8, so the "ü" and "ß" also check the Windows-1252
    // encoding of the file.
    EXPECT_EQ(lines[10], "Müllerstraße 3");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "12345 Kestorf");
    EXPECT_EQ(lines[17], std::string(11, '\t') + "15.03.2024");
    EXPECT_EQ(lines[18], "Betr. Sterbefall:   Frau Anna Meyer");
    // Compares as many rows as the case lists, from row 19 on. A register address fills 19 and 20
    // with the client and has its greeting on 22; the client's own letter leaves 19 and 20 blank
    // and greets on 21.
    EXPECT_EQ(Rows(lines.begin() + 19, lines.begin() + 19 + static_cast<long>(c.ending.size())), c.ending);
    // AdressBrief names the file by its C: path, but the script has to receive the host's path.
    EXPECT_EQ(started(), rt::os::hostPath("C:\\QIRA\\auftadr.txt").string());
  }
}

TEST_F(AddressLetterTest, AWordProcessorThatCannotStartIsNamedAndTheLetterStays) {
  openCase();
  const struct {
    const char* program;
    const char* said;
  } cases[] = {
      {"  ", "Kein Textprogramm eingestellt. Der Brief steht in C:\\QIRA\\auftadr.txt."},
      {"C:\\Programme\\Word\\winword.exe",
       "Das Textprogramm C:\\Programme\\Word\\winword.exe konnte nicht gestartet werden. Der Brief steht in "
       "C:\\QIRA\\auftadr.txt."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    // Replaces the script set by the fixture. The first case is two blanks, not an empty text, so
    // it also covers the trimming of the setting.
    rt::memvars().set("cTextProg", c.program);
    Rows said;
    rt::gui::testing::DialogScript script;
    // Answers the one expected message box with OK and keeps its text in said.
    script.then("messageBox", choosing("ok", &said));
    EXPECT_TRUE(AdressBrief("AOK Kestorf", "", "Am Markt 1", "12345 Kestorf"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(said, Rows{c.said});
    // The letter must have been written although no program could show it.
    EXPECT_EQ(letter()[8], "AOK Kestorf");
  }
}

TEST_F(AddressLetterTest, TheEnvelopeTakesItsPlaceFromTheSettingsAndOnlyAnHpLinePrinterIsTurned) {
  const struct {
    const char* port;
    const char* kind;
    // Row and column in one field, separated by a comma; a blank field puts the address at row 0,
    // column 0.
    const char* f14;
    int row;
    int column;
    bool turned;
  } cases[] = {
      {"LPT1", "HP", "10,50", 10, 50, true},
      {"LPT1", "EP", "10,50", 10, 50, false},
      {"LPT1", "HP", "", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.f14);
    rt::memvars().set("cLPT", c.port);
    rt::memvars().set("cDrucker", c.kind);
    {
      // Uses a free area and closes the table again before AdressKuvert reads the setting itself.
      rt::db::WorkArea& settings = rt::db::area(rt::db::freeArea());
      ASSERT_TRUE(settings.use("C:\\QIRA\\mwstdat"));
      settings.goTop();
      ASSERT_TRUE(settings.lock());
      settings.put("f14", rt::Value(c.f14));
      settings.close();
    }
    // The recorder keeps the jobs of earlier cases, so only the increase by one is checked.
    const std::size_t jobs = recorder_->jobs().size();
    EXPECT_TRUE(AdressKuvert("AOK Kestorf", "", "Am Markt 1", "12345 Kestorf"));
    ASSERT_EQ(recorder_->jobs().size(), jobs + 1);
    const std::string bytes = recorder_->jobs().back().bytes;
    // The turning command has to be the very first bytes of the job, ahead of the address.
    EXPECT_EQ(bytes.starts_with(kEsc + "&l1O"), c.turned);
    EXPECT_EQ(bytes.find(kEsc + "&l0O") != std::string::npos, c.turned);
    std::string address;
    // Row 10, column 50 is expected as ten line ends and fifty blanks directly before the name.
    for (int row = 0; row < c.row; ++row) address += "\r\n";
    EXPECT_NE(bytes.find(address + std::string(static_cast<std::size_t>(c.column), ' ') + "AOK Kestorf"),
              std::string::npos);
  }
  // The kind stays "HP", so it is the page printer alone that keeps the turning commands away.
  rt::memvars().set("cLPT", "LPTA");
  rt::memvars().set("cDrucker", "HP");
  EXPECT_TRUE(AdressKuvert("AOK Kestorf", "", "Am Markt 1", "12345 Kestorf"));
  const auto texts = recorder_->texts();
  // One text for each address line, the empty name2 included; a command sent as text would show up
  // here.
  ASSERT_EQ(texts.size(), 4u);
  for (const auto& text : texts) EXPECT_EQ(text.text.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace insurance
