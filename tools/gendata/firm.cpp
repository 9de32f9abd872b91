/*
 * Holds the fixed data of the invented firm, its articles, invoice layout, addresses and names,
 * and hands them out as views or references into constant tables. An invoice comes about in two
 * steps: a slot lists alternative article numbers, and invoiceArticle picks one by the case number
 * and looks it up. Nothing here depends on chance or on stored state, so totals and order lines
 * computed apart from each other agree. Several callers rely on the order of the tables, which is
 * therefore part of their meaning.
 */
#include <algorithm>
#include <array>

#include "internal/firm.h"

namespace gendata::firm {

namespace {

// Numbers 1000 to 2799 are the firm's own (invoice section I), 2800 to 2899
// with group A the fees it lays out (section III), above 2899 with groups E, K
// and Z what it buys in (section II).
constexpr std::array<Article, 30> kArticles = {{
    {"1010", "S", "1", "Sarg Eiche natur, Innenausstattung Seide", "Sarg Eiche natur", "", 1890.00, "3", true},
    {"1020", "S", "1", "Sarg Kiefer massiv, weiß lasiert", "Sarg Kiefer massiv", "", 980.00, "3", true},
    {"1030", "S", "1", "Sarg Fichte, Ausführung für die Einäscherung", "Sarg Fichte", "Einäscherung", 640.00, "3",
     true},
    {"1040", "S", "1", "Kindersarg Pappel, weiß", "Kindersarg Pappel", "", 520.00, "3", true},
    {"1110", "U", "1", "Urne Messing, schlicht", "Urne Messing", "", 145.00, "3", true},
    {"1120", "U", "1", "Schmuckurne Keramik, taubenblau", "Schmuckurne Keramik", "", 210.00, "3", true},
    {"1130", "U", "1", "Seeurne, biologisch abbaubar", "Seeurne", "", 165.00, "3", true},
    {"1210", "W", "1", "Sterbehemd Baumwolle", "Sterbehemd", "", 48.00, "3", true},
    {"1220", "W", "1", "Decke und Kissen, Satin", "Sargdecke und Kissen", "", 85.00, "3", true},
    {"1230", "W", "1", "Strümpfe", "Strümpfe", "", 9.50, "3", true},
    {"1310", "L", "1", "Überführung im Stadtgebiet", "Überführung", "Stadtgebiet", 180.00, "3", false},
    {"1320", "L", "1", "Überführung Umland, Pauschale", "Überführung", "Umland", 260.00, "3", false},
    {"1330", "L", "1", "Hygienische Versorgung und Einkleidung", "Versorgung und Einkleidung", "", 240.00, "3", false},
    {"1340", "L", "1", "Aufbahrung im Abschiedsraum", "Aufbahrung", "", 150.00, "3", false},
    {"1350", "L", "1", "Trauerfeier: Ausgestaltung und Leitung", "Trauerfeier", "", 320.00, "3", false},
    {"1360", "L", "1", "Sargträger (vier Träger)", "Sargträger", "", 220.00, "3", false},
    {"1370", "L", "1", "Erledigung der Formalitäten bei Ämtern", "Formalitäten", "", 160.00, "3", false},
    {"1380", "L", "1", "Trauerdrucksachen: Gestaltung und Satz", "Trauerdrucksachen", "", 95.00, "3", false},
    {"2810", "A", "2", "Friedhofsgebühr: Reihengrab", "Friedhofsgebühr", "Reihengrab", 1450.00, "1", false},
    {"2820", "A", "2", "Gebühr des Krematoriums", "Krematorium", "Einäscherung", 380.00, "1", false},
    {"2830", "A", "2", "Standesamt: drei Sterbeurkunden", "Standesamt", "Sterbeurkunden", 36.00, "1", false},
    {"2840", "A", "2", "Ärztliche Leichenschau", "Leichenschau", "Arztrechnung", 120.00, "1", false},
    {"3010", "K", "2", "Sargbukett Rosen, weiß", "Sargbukett", "Blumenhaus", 180.00, "2", false},
    {"3020", "K", "2", "Kranz mit Schleife", "Kranz", "Blumenhaus", 160.00, "2", false},
    {"3030", "K", "2", "Urnenschmuck", "Urnenschmuck", "Blumenhaus", 75.00, "2", false},
    {"3110", "Z", "2", "Traueranzeige in der Tageszeitung", "Traueranzeige", "Verlag", 420.00, "3", false},
    {"3120", "Z", "2", "Danksagung in der Tageszeitung", "Danksagung", "Verlag", 210.00, "3", false},
    {"3210", "E", "2", "Grabmacher: Öffnen und Schließen des Grabes", "Grabmacher", "", 680.00, "3", false},
    {"3220", "E", "2", "Organist und Sängerin", "Organist", "Kirchengemeinde", 150.00, "3", false},
    {"3230", "E", "2", "Trauerkaffee im Gasthof", "Trauerkaffee", "Gasthof", 310.00, "3", false},
}};

// Repeated entries give weight: of six cases in a row, two get 1010, two get 1020, and one each
// 1030 and 1040. Case 8 takes position 8 % 6 = 2, the coffin for cremation.
constexpr std::string_view kCoffins[] = {"1010", "1020", "1030", "1040", "1020", "1010"};
// Three entries against six coffins tie the two together: a case with coffin 1030 has remainder 2
// here as well and gets urn 1130.
constexpr std::string_view kUrns[] = {"1110", "1120", "1130"};
// Serves two slots, the sixth and the thirteenth. Both choose by the same case number, so a case
// has the same transfer twice: 1310 if its number is even, 1320 if odd.
constexpr std::string_view kTransfers[] = {"1310", "1320"};
// Even cases pay for the grave, odd ones for the crematorium.
constexpr std::string_view kGraves[] = {"2810", "2820"};
// Used in section 2 and again in section 3, with the same article in both for a given case.
constexpr std::string_view kFlowers[] = {"3010", "3020", "3030"};
constexpr std::string_view kNotices[] = {"3110", "3120"};
// As long as the list of flowers, so the two move in step: case 4 takes 3020 and 3220.
constexpr std::string_view kBoughtIn[] = {"3210", "3220", "3230"};

// A slot always takes a list, so an article that every case gets is a list of one: any number % 1
// is 0. The lists below work the same way.
constexpr std::string_view kShroud[] = {"1210"};
constexpr std::string_view kBlanket[] = {"1220"};
constexpr std::string_view kStockings[] = {"1230"};
constexpr std::string_view kCare[] = {"1330"};
constexpr std::string_view kLayingOut[] = {"1340"};
constexpr std::string_view kService[] = {"1350"};
constexpr std::string_view kBearers[] = {"1360"};
constexpr std::string_view kFormalities[] = {"1370"};
constexpr std::string_view kPrinting[] = {"1380"};
constexpr std::string_view kCertificates[] = {"2830"};
// Stands in section 3, so its 120 euro count towards the outlays of the statement and not towards
// the invoice sections.
constexpr std::string_view kInspection[] = {"2840"};

// Twenty lines a case: thirteen own services and goods, two fees laid out,
// three services bought in, and two outlays on the statement of costs.
const std::array<InvoiceSlot, 20> kSlots = {{
    {kCoffins, " "},     {kUrns, " "},     {kShroud, " "},    {kBlanket, " "},    {kStockings, " "},
    {kTransfers, " "},   {kCare, " "},     {kLayingOut, " "}, {kService, " "},    {kBearers, " "},
    {kFormalities, " "}, {kPrinting, " "}, {kTransfers, " "}, {kGraves, "A"},     {kCertificates, "A"},
    {kFlowers, "2"},     {kNotices, "2"},  {kBoughtIn, "2"},  {kInspection, "3"}, {kFlowers, "3"},
}};

// Life insurers, health insurers, hospitals, authorities: the spans below rely on the order.
constexpr std::array<Address, 14> kAddresses = {{
    {"LIND", "Lindenhof Lebensvers. AG", "Leistungsabteilung", "Postfach 10 20 30", "30159 Hannover", "0511 4471-0",
     "Lindenhof Leben", "LV"},
    {"QSK", "Sterbekasse Quellbrunn VVaG", "Geschäftsstelle", "Marktplatz 3", "37412 Quellbrunn", "05521 2280",
     "Sterbekasse Quellbrunn", "LV"},
    {"BERG", "Bergland Versicherung AG", "Abteilung Leben", "Talstraße 118", "34117 Kassel", "0561 70 80-0",
     "Bergland Versicherung", "LV"},
    {"ABK", "Ahlbacher Begräbniskasse", "von 1888 e.V.", "Kirchweg 2", "37413 Ahlbach", "05522 913",
     "Begräbniskasse Ahlbach", "LV"},
    {"AOK", "AOK Südniedersachsen", "Geschäftsstelle Quellbrunn", "Bahnhofstraße 21", "37412 Quellbrunn", "05521 8870",
     "AOK Quellbrunn", "KK"},
    {"BKKH", "BKK Hagenwerk", "Leistungen", "Werkstraße 40", "37415 Niederhagen", "05523 7100", "BKK Hagenwerk", "KK"},
    {"IKK", "IKK Handwerk Nord", "Regionaldirektion", "Gildestraße 9", "37073 Göttingen", "0551 3838-0", "IKK Handwerk",
     "KK"},
    {"KNAP", "Knappschaft", "Regionaldirektion", "Pieperstraße 14", "44789 Bochum", "0234 304-0", "Knappschaft", "KK"},
    {"MARI", "St.-Marien-Hospital", "Verwaltung", "Hospitalstraße 1", "37412 Quellbrunn", "05521 860",
     "Marien-Hospital", "KH"},
    {"KKH", "Kreiskrankenhaus Ahlbach", "Patientenaufnahme", "Am Kurpark 5", "37413 Ahlbach", "05522 950",
     "Kreiskrankenhaus", "KH"},
    {"STA", "Stadt Quellbrunn", "Standesamt", "Rathausplatz 1", "37412 Quellbrunn", "05521 703-0",
     "Standesamt Quellbrunn", "AM"},
    {"FRH", "Stadt Quellbrunn", "Friedhofsverwaltung", "Am Waldfriedhof 2", "37412 Quellbrunn", "05521 703-410",
     "Friedhofsamt", "AM"},
    {"KREM", "Krematorium Niederhagen GmbH", "Annahme", "Feldweg 30", "37415 Niederhagen", "05523 6161", "Krematorium",
     "AM"},
    {"RENT", "Renten Service", "Niederlassung Nord", "Postfach 90 01 50", "30101 Hannover", "0511 9600-0",
     "Renten Service", "AM"},
}};

// All names here are UTF-8; the generators convert them to code page 850 when they store them.
constexpr std::string_view kSurnames[] = {"Meier",   "Schulte", "Brinkmann", "Hüsing",  "Tenbrink", "Overbeck",
                                          "Lammers", "Höping",  "Krüger",    "Wolters", "Große",    "Niehaus",
                                          "Bäumer",  "Vogt",    "Heitmann",  "Stroot"};
// Seven names chosen by half the case number repeat after fourteen cases: 2 and 16 are both
// Elisabeth.
constexpr std::string_view kWomensNames[] = {"Maria", "Elisabeth", "Gertrud", "Hildegard", "Ursula", "Käthe", "Anna"};
constexpr std::string_view kMensNames[] = {"Heinrich", "Josef", "Wilhelm", "Günter", "Bernhard", "Franz", "Karl"};
// Eight streets go evenly into sixteen surnames, so a surname keeps its street: cases 1 and 17 are
// both Schulte, Lindenweg, at numbers 2 and 18.
constexpr std::string_view kStreets[] = {"Kirchstraße",  "Lindenweg",   "Am Mühlenbach", "Hauptstraße",
                                         "Gartenstraße", "Schulstraße", "Birkenallee",   "Am Markt"};
// Each entry needs a five-digit postcode and one blank, because putPerson cuts off six characters
// to get the bare town. Quellbrunn is listed twice and so comes up in two of five picks.
constexpr std::string_view kTowns[] = {"37412 Quellbrunn", "37413 Ahlbach", "37415 Niederhagen", "37418 Steinfeld",
                                       "37412 Quellbrunn"};

}  // namespace

// The order matters beyond this table, since sales are kept by an article's position in it.
std::span<const Article> articles() { return kArticles; }

// Returns a reference into the table, valid as long as the program runs. An unknown number gives
// the first article, 1010, so a mistyped number in a slot list would show up as an extra oak
// coffin and not as an error.
const Article& article(std::string_view number) {
  const auto found = std::find_if(kArticles.begin(), kArticles.end(),
                                  [number](const Article& article) { return article.number == number; });
  return found == kArticles.end() ? kArticles.front() : *found;
}

// The order counts for the callers: the first slot must be the coffin, which decides on burial or
// cremation, and a slot's position becomes the line number in the order lines.
std::span<const InvoiceSlot> invoiceSlots() { return kSlots; }

// The remainder selects the alternative, so the same slot and case always give the same article.
// Case 5 takes position 5 % 6 = 5 of the coffins, which is 1010. A slot needs at least one
// alternative, or the remainder would divide by zero.
const Article& invoiceArticle(const InvoiceSlot& slot, long caseNumber) {
  return article(slot.alternatives[static_cast<std::size_t>(caseNumber) % slot.alternatives.size()]);
}

std::span<const Address> addresses() { return kAddresses; }
// Entries 0 to 3, LIND to ABK. A new address in front of or within a group shifts those after it,
// so the offsets and counts of these three functions have to change with the table.
std::span<const Address> insurers() { return std::span(kAddresses).subspan(0, 4); }
// Entries 4 to 7, AOK to KNAP. There are as many as life insurers, so a case takes the same
// position in both lists: case 6 gets BERG and IKK.
std::span<const Address> healthInsurers() { return std::span(kAddresses).subspan(4, 4); }
// Entries 8 and 9. The authorities from entry 10 on have no span of their own and are reached
// through addresses().
std::span<const Address> hospitals() { return std::span(kAddresses).subspan(8, 2); }

std::span<const std::string_view> surnames() { return kSurnames; }
std::span<const std::string_view> womensNames() { return kWomensNames; }
std::span<const std::string_view> mensNames() { return kMensNames; }
std::span<const std::string_view> streets() { return kStreets; }
std::span<const std::string_view> towns() { return kTowns; }

}  // namespace gendata::firm
