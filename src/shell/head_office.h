#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/firm.h"

namespace shell {

// A branch site: its short code, also the name of its folder on the
// head-office share, and the thousands digits of the case numbers it hands out.
struct Branch {
  std::string code;
  std::string digits;
};

// How this installation reaches the head office: the share that NET USE
// connects as drive T:, its account and password, the support telephone the
// error reports name, and the branch sites. Read from C:\QIRA\ZENTRALE.INI,
// lines "Freigabe=\\zentrale\qira", "Benutzer=...", "Passwort=...",
// "Telefon=..." and one "Filiale=BA 45" per branch (code, blank, digits); a
// missing file or line leaves the default, and a file that names no branch
// the firm's branches.
struct HeadOffice {
  std::string share = "\\\\zentrale\\qira";
  std::string account;
  std::string password;
  std::string telephone;
  std::vector<Branch> branches;
};

inline constexpr std::string_view kHeadOfficeFile = "C:\\QIRA\\ZENTRALE.INI";

HeadOffice headOffice();
// The same with `own`'s branches for a file that names none.
HeadOffice headOffice(const Firm& own);
// The file's lines alone, without the firm's branches: connecting to the head
// office and the error box's telephone go on whatever the firm file holds.
HeadOffice headOfficeFile();

// Connects the head-office share as drive T:; `persistence` is the word after
// "/PERSISTENT:". A failure goes unnoticed: the next existence test decides.
void connectHeadOffice(const std::string& persistence);
void disconnectHeadOffice();

}  // namespace shell
