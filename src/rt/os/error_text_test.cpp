/*
 * Checks the translated texts directly, and then once through a failing open, where text and code
 * must arrive together in the Error.
 */
#include "rt/os/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/os/stream.h"
#include "rt/os/temporary_root_testing.h"

namespace rt::os {
namespace {

TEST(ErrorText, CommonCodesReadInGermanOthersKeepTheSystemsText) {
  EXPECT_EQ(errorText(ENOENT), "Datei oder Verzeichnis nicht gefunden");
  EXPECT_EQ(errorText(ENOSPC), "Kein Platz mehr auf dem Laufwerk");
  EXPECT_EQ(errorText(EBUSY), std::string("Datei oder Gerät ist belegt"_cp850));
  // EDOM has no case of its own, and the system's wording may differ, so the test asks just for
  // some text.
  EXPECT_FALSE(errorText(EDOM).empty());
}

TEST(ErrorText, AFileThatCannotBeOpenedIsReportedInGerman) {
  testing::TemporaryRoot root;
  try {
    (void)OutputStream::openDevice(root.path() / "fehlt" / "lp0");
    FAIL() << "a file in a missing folder was opened";
  } catch (const Error& error) {
    EXPECT_EQ(error.description(), "Datei oder Verzeichnis nicht gefunden");
    EXPECT_EQ(error.osCode(), ENOENT);
  }
}

}  // namespace
}  // namespace rt::os
