#pragma once

#include <string>

namespace shell {

// How this installation reaches the head office: the share that NET USE
// connects as drive T:, its account and password, and the support telephone
// the error reports name. Read from C:\QIRA\ZENTRALE.INI, lines
// "Freigabe=\\zentrale\qira", "Benutzer=...", "Passwort=...", "Telefon=...";
// a missing file or line leaves the default.
struct HeadOffice {
  std::string share = "\\\\zentrale\\qira";
  std::string account;
  std::string password;
  std::string telephone;
};

HeadOffice headOffice();

// Connects the head-office share as drive T:; `persistence` is the word after
// "/PERSISTENT:". A failure goes unnoticed: the next existence test decides.
void connectHeadOffice(const std::string& persistence);
void disconnectHeadOffice();

}  // namespace shell
