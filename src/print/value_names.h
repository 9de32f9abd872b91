/*
 * Gathers the names of program-wide values as constants, so that a misspelt name fails to build
 * instead of asking for another value at run time. Each constant holds its own identifier as text,
 * capitals included, and that text is what lookups such as textValue and numberValue receive. No
 * value is stored here. The using directive makes the names of dialogs::var reachable through
 * print::var as well; where both declare a name, the qualified lookup finds the one declared here.
 */
#pragma once

#include <string_view>

#include "dialogs/value_names.h"

namespace print::var {

using namespace dialogs::var;

// The names of the program-wide values that printing reads or writes first:
// the printer settings, the print state and the values of a form print
// (see tables/value_names.h).
inline constexpr std::string_view aFonts = "aFonts";
inline constexpr std::string_view aPenPos = "aPenPos";
inline constexpr std::string_view aSchrift = "aSchrift";
inline constexpr std::string_view b_g = "b_g";
inline constexpr std::string_view cAnz = "cAnz";
inline constexpr std::string_view cAuf = "cAuf";
inline constexpr std::string_view cBereich = "cBereich";
inline constexpr std::string_view cBriefKopf = "cBriefKopf";
inline constexpr std::string_view cComCom = "cComCom";
inline constexpr std::string_view cDatei = "cDatei";
inline constexpr std::string_view cDrucker = "cDrucker";
inline constexpr std::string_view cF = "cF";
inline constexpr std::string_view cFarbe = "cFarbe";
inline constexpr std::string_view cFeld = "cFeld";
inline constexpr std::string_view cFremd = "cFremd";
inline constexpr std::string_view cHgw = "cHgw";
inline constexpr std::string_view cHgwjn = "cHgwjn";
inline constexpr std::string_view cKlzu = "cKlzu";
inline constexpr std::string_view cKomma = "cKomma";
// BILD shows this value after the slash at the right of the header: "N" here and "E" in xdmeu give
// "E/N". Unset, it falls back to an empty text.
inline constexpr std::string_view cLon = "cLon";
inline constexpr std::string_view cLPT = "cLPT";
inline constexpr std::string_view cLPTSCR = "cLPTSCR";
inline constexpr std::string_view cMwstjn = "cMwstjn";
inline constexpr std::string_view cNa = "cNa";
inline constexpr std::string_view cNt = "cNt";
inline constexpr std::string_view cPicture = "cPicture";
inline constexpr std::string_view cPrompt = "cPrompt";
inline constexpr std::string_view cSeite = "cSeite";
inline constexpr std::string_view cText = "cText";
inline constexpr std::string_view cTextProg = "cTextProg";
inline constexpr std::string_view cZweiseitjn = "cZweiseitjn";
inline constexpr std::string_view cZwi = "cZwi";
inline constexpr std::string_view funk = "funk";
inline constexpr std::string_view lFremd = "lFremd";
inline constexpr std::string_view lSeiteLeer = "lSeiteLeer";
// Keep the var:: qualifier on this one: with using directives for both this namespace and std, a
// bare max would be ambiguous.
inline constexpr std::string_view max = "max";
inline constexpr std::string_view nF = "nF";
inline constexpr std::string_view nFFont = "nFFont";
inline constexpr std::string_view nGRS = "nGRS";
inline constexpr std::string_view nGRSA = "nGRSA";
inline constexpr std::string_view nGS = "nGS";
inline constexpr std::string_view nGSA = "nGSA";
inline constexpr std::string_view nMSum = "nMSum";
inline constexpr std::string_view nOrientierung = "nOrientierung";
inline constexpr std::string_view nP = "nP";
inline constexpr std::string_view nPoffX = "nPoffX";
inline constexpr std::string_view nPoffY = "nPoffY";
inline constexpr std::string_view nPpS = "nPpS";
inline constexpr std::string_view nPpZ = "nPpZ";
inline constexpr std::string_view nS1 = "nS1";
inline constexpr std::string_view nS2 = "nS2";
inline constexpr std::string_view nS3 = "nS3";
inline constexpr std::string_view nSpa = "nSpa";
inline constexpr std::string_view nTFont = "nTFont";
inline constexpr std::string_view nZei = "nZei";
inline constexpr std::string_view nZwiSumme = "nZwiSumme";
inline constexpr std::string_view oBrowse = "oBrowse";
inline constexpr std::string_view unr = "unr";
inline constexpr std::string_view w_g = "w_g";
// The part before the slash in BILD's header, read as text with an empty fallback.
inline constexpr std::string_view xdmeu = "xdmeu";
inline constexpr std::string_view xfaktor = "xfaktor";
// A percentage, read as a number: VatShares applies it to lines whose VAT key starts with "2", and
// keyHint names it first.
inline constexpr std::string_view zschl_halb = "zschl_halb";
// The percentage for VAT keys that start with "3". A VatShares made without arguments copies both
// rates when it is constructed, so a later change reaches only those made after it.
inline constexpr std::string_view zschl_voll = "zschl_voll";

}  // namespace print::var
