/*
 * Checks the address list by calling Krankenhaus directly and through the form's button, and then
 * the button that copies the client's data. The fixture stores one case and three addresses and
 * opens the tables. Each window is answered by a step handed over beforehand, and the results are
 * compared as lists of texts.
 */
#include <gtest/gtest.h>

#include "caseops/caseops.h"
#include "caseops/caseops_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/keys.h"
#include "rt/gui/text_part.h"

namespace caseops {
namespace {

using rt::gui::kEnter;
using rt::gui::kEsc;
using Texts = std::vector<std::string>;

// Three addresses besides the installation's blank one, out of key order.
class HospitalLookup : public testing::CaseOpsTest {
 protected:
  HospitalLookup() {
    // The client's name, street and town differ from those of the case, so a copy between them can
    // be seen.
    append("best", {{{"AUFTRNR", 4711.0},
                     {"NAME", "Meier"},
                     {"STRASSE", "Am Markt 1"},
                     {"PLZ_ORT", "12345 Kestorf"},
                     {"VERST_KZ", "AH1"},
                     {"VERST_IN1", "Altenheim"},
                     {"ANSP_NAME", "Schulz"},
                     {"ANSP_VNAME", "Eva"},
                     {"ANSP_STR", "Weg 9"},
                     {"ANSP_ORT", "54321 Quellbrunn"}}});
    // KH2 is stored before KH1, so a list in record order would open on the wrong address. The
    // blanks after Klinikum Nord must be gone from what the lookup returns.
    append("vers", {{{"VERSKZ", "KH2"}, {"NAME1", "St. Marien"}, {"NAME2", "Haus B"}, {"STRASSE", "Kirchweg 3"}},
                    {{"VERSKZ", "AH1"}, {"NAME1", "Altenheim"}, {"STRASSE", "Ring 1"}},
                    {{"VERSKZ", "KH1"},
                     {"NAME1", "Klinikum Nord   "},
                     {"NAME2", "Station 4"},
                     {"STRASSE", "Weg 2"},
                     {"PLZ_ORT", "99999 Rallmoor"},
                     {"GRUPPE", "K"}}});
    openCases();
  }

  static Texts texts(QWidget& form, const std::vector<int>& numbers) {
    Texts shown;
    for (int number : numbers) shown.push_back(field(form, number).editBuffer());
    return shown;
  }
};

TEST_F(HospitalLookup, TheListStartsAtTheKeyAndAChoiceGivesKeyNameStreetAndTown) {
  struct Case {
    const char* key;
    testing::Step choose;
    bool chosen;
    Texts address;
  };
  // What the caller holds beforehand; leaving by Esc must keep all four texts.
  const Texts kept = {"alt0", "alt1", "alt2", "alt3"};
  const Texts klinikum = {"KH1", "Klinikum Nord", "Weg 2", "99999 Rallmoor"};
  // Enter, F10 and closing the window all count as a choice; Esc alone does not.
  const Case cases[] = {
      {"KH", press(kEnter), true, klinikum},
      {"KH", press(rt::gui::fKey(10)), true, klinikum},
      {"KH", [](QWidget& window) { window.close(); }, true, klinikum},
      {"KH",
       [](QWidget& w) {
         // In key order Down leads from KH1 to KH2, although KH2 has the lower record number.
         rt::gui::testing::press(w, {rt::gui::kDown, kEnter});
       },
       true,
       {"KH2", "St. Marien", "Kirchweg 3", ""}},
      {"", press(kEnter), true, {"AH1", "Altenheim", "Ring 1", ""}},
      // No key begins so: the list stands at its end, a choice there gives blanks.
      {"QQ", press(kEnter), true, {"", "", "", ""}},
      {"KH",
       [](QWidget& w) {
         rt::gui::testing::press(w, {rt::gui::kDown, kEsc});
       },
       false, kept},
  };
  std::vector<std::string> titles;
  for (const Case& c : cases) {
    // An area other than the addresses is selected first, to show that the caller's selection
    // comes back after a choice and after Esc.
    rt::db::select(3);
    Texts address = kept;
    Script script;
    script.then("hospitalLookup", titled(titles, c.choose));
    EXPECT_EQ(Krankenhaus(c.key, nullptr, address[0], address[1], address[2], address[3]), c.chosen) << c.key;
    EXPECT_EQ(address, c.address) << c.key;
    EXPECT_EQ(rt::db::selected(), 3) << c.key;
  }
  EXPECT_EQ(titles.front(), "Krankenhaus-Adressen suchen:");
}

TEST_F(HospitalLookup, InTheFormAChoiceFillsThePlaceOfDeathAndEscKeepsIt) {
  struct Case {
    testing::Step choose;
    Texts place;
  };
  const Case cases[] = {
      {press(kEnter), {"KH1", "Klinikum Nord", "Weg 2", "99999 Rallmoor"}},
      {press(kEsc), {"kh", "Altenheim", "", ""}},
  };
  for (const Case& c : cases) {
    // Each round starts from the same stored place, whatever the round before left in the case.
    write({{"VERST_KZ", "AH1"}, {"VERST_IN1", "Altenheim"}, {"VERST_IN2", ""}, {"VERST_IN3", ""}});
    Texts place;
    leaveForm(
        [&](QWidget& form) {
          // After Esc the typed kh stays in control 19 beside the old name, as nothing was chosen
          // to replace either.
          typeInto(form, 19, "kh");
          click(form, "hospital");
          place = texts(form, {19, 20, 21, 22});
        },
        {{"hospitalLookup", c.choose}});
    EXPECT_EQ(place, c.place);
  }
}

TEST_F(HospitalLookup, TheClientCopyOverwritesTheClientsNameStreetAndTownEvenWithNothing) {
  Texts client;
  bool locked = false;
  leaveForm([&](QWidget& form) {
    typeInto(form, 5, "Neumann");
    typeInto(form, 8, "");
    click(form, "client");
    // 40, 43 and 44 receive 5, 8 and 9; the emptied street in 8 thus wipes out Weg 9 in 43.
    // Controls 39 and 41 are not copied to, so Eva stays.
    client = texts(form, {39, 40, 41, 43, 44});
    locked = rt::db::area(1).isLocked(1);
  });
  EXPECT_EQ(client, Texts({"", "Neumann", "Eva", "", "12345 Kestorf"}));
  EXPECT_TRUE(locked);
  // The next save stores the copied texts.
  EXPECT_EQ(stored("ANSP_NAME"), "Neumann");
  EXPECT_EQ(stored("ANSP_STR"), "");
}

}  // namespace
}  // namespace caseops
