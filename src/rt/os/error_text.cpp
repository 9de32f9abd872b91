/*
 * Turns errno values into the German texts that File errors carry. Codes whose difference does not
 * matter to a reader share one text, so the number has to travel beside the text, as callers do
 * with withOsCode.
 */
#include "rt/os/error_text.h"

#include <cerrno>
#include <cstring>

#include "rt/core/codepage.h"

namespace rt::os {

std::string errorText(int code) {
  switch (code) {
    case ENOENT: return std::string("Datei oder Verzeichnis nicht gefunden"_cp850);
    case ENOTDIR: return std::string("Ein Teil des Pfades ist kein Verzeichnis"_cp850);
    case EISDIR: return std::string("Ist ein Verzeichnis"_cp850);
    case EACCES:
    case EPERM: return std::string("Zugriff verweigert"_cp850);
    case EEXIST: return std::string("Datei ist schon vorhanden"_cp850);
    case EBUSY:
    case ETXTBSY: return std::string("Datei oder Gerät ist belegt"_cp850);
    case ENOSPC: return std::string("Kein Platz mehr auf dem Laufwerk"_cp850);
    case EDQUOT: return std::string("Speicherkontingent erschöpft"_cp850);
    case EROFS: return std::string("Laufwerk ist schreibgeschützt"_cp850);
    case EMFILE:
    case ENFILE: return std::string("Zu viele offene Dateien"_cp850);
    case ENAMETOOLONG: return std::string("Dateiname zu lang"_cp850);
    case EIO: return std::string("Ein-/Ausgabefehler"_cp850);
    case ENXIO:
    case ENODEV: return std::string("Gerät nicht vorhanden"_cp850);
    case EPIPE: return std::string("Empfänger hat die Verbindung beendet"_cp850);
    case ETIMEDOUT: return std::string("Zeitüberschreitung"_cp850);
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so a case of its own would be a duplicate
    // label and not compile.
    case EAGAIN: return std::string("Gerät ist vorübergehend nicht bereit"_cp850);
    case ENOEXEC: return std::string("Programm kann nicht ausgeführt werden"_cp850);
    // The returned string copies the text, since strerror may reuse its buffer at a later call.
    default: return std::strerror(code);
  }
}

}  // namespace rt::os
