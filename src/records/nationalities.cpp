// The nationality table.
#include "records/nationalities.h"

#include <algorithm>

namespace vlm2 {

// A nationality's number is its row here, and nationalities_by_adjective hands out these row
// numbers. The first eight rows, English to French, stand outside the alphabet; from Albanian, row
// 8, the rows run alphabetically by adjective. Inserting or moving a row therefore renumbers the
// nationalities after it, for any code or data that holds such numbers. Each row gives the
// adjective, the country and a three-letter code. More rows than NATIONALITIES would not compile,
// while fewer would leave blank entries at the end that the sort would still include.
const std::array<Nationality, NATIONALITIES> NATIONALITY_TABLE{{
    {"English", "England", "ENG"},
    {"Scottish", "Scotland", "SCO"},
    {"Welsh", "Wales", "WAL"},
    {"Northern Irish", "Northern Ireland", "NIR"},
    {"Irish", "Ireland", "IRL"},
    {"Dutch", "Holland", "NED"},
    {"German", "Germany", "GER"},
    {"French", "France", "FRA"},
    {"Albanian", "Albania", "ALB"},
    {"Algerian", "Algeria", "ALG"},
    {"American", "USA", "USA"},
    {"Argentinian", "Argentina", "ARG"},
    {"Australian", "Australia", "AUS"},
    {"Austrian", "Austria", "AUT"},
    {"Belgian", "Belgium", "BEL"},
    {"Bolivian", "Bolivia", "BOL"},
    {"Bosnian", "Bosnia", "BIH"},
    {"Brazilian", "Brazil", "BRA"},
    {"Bulgarian", "Bulgaria", "BUL"},
    {"Cameroonian", "Cameroon", "CMR"},
    {"Canadian", "Canada", "CAN"},
    {"Chilean", "Chile", "CHI"},
    {"Chinese", "China", "CHN"},
    {"Colombian", "Colombia", "COL"},
    {"Costa Rican", "Costa Rica", "CRC"},
    {"Croatian", "Croatia", "CRO"},
    {"Cypriot", "Cyprus", "CYP"},
    {"Czech", "Czech Republic", "CZE"},
    {"Danish", "Denmark", "DEN"},
    {"Ecuadorian", "Ecuador", "ECU"},
    {"Egyptian", "Egypt", "EGY"},
    {"Finnish", "Finland", "FIN"},
    {"Georgian", "Georgia", "GEO"},
    {"Ghanaian", "Ghana", "GHA"},
    {"Greek", "Greece", "GRE"},
    {"Hungarian", "Hungary", "HUN"},
    {"Icelandic", "Iceland", "ISL"},
    {"Iranian", "Iran", "IRN"},
    {"Israeli", "Israel", "ISR"},
    {"Italian", "Italy", "ITA"},
    {"Ivorian", "Ivory Coast", "CIV"},
    {"Jamaican", "Jamaica", "JAM"},
    {"Japanese", "Japan", "JPN"},
    {"Korean", "Korea", "KOR"},
    {"Latvian", "Latvia", "LVA"},
    {"Lithuanian", "Lithuania", "LTU"},
    {"Luxembourger", "Luxembourg", "LUX"},
    {"Macedonian", "Macedonia", "MKD"},
    {"Maltese", "Malta", "MLT"},
    {"Mexican", "Mexico", "MEX"},
    {"Moroccan", "Morocco", "MAR"},
    {"New Zealander", "New Zealand", "NZL"},
    {"Nigerian", "Nigeria", "NGA"},
    {"Norwegian", "Norway", "NOR"},
    {"Paraguayan", "Paraguay", "PAR"},
    {"Peruvian", "Peru", "PER"},
    {"Polish", "Poland", "POL"},
    {"Portuguese", "Portugal", "POR"},
    {"Romanian", "Romania", "ROU"},
    {"Russian", "Russia", "RUS"},
    {"Senegalese", "Senegal", "SEN"},
    {"Slovakian", "Slovakia", "SVK"},
    {"Slovenian", "Slovenia", "SVN"},
    {"South African", "South Africa", "RSA"},
    {"Spanish", "Spain", "ESP"},
    {"Swedish", "Sweden", "SWE"},
    {"Swiss", "Switzerland", "SUI"},
    {"Tunisian", "Tunisia", "TUN"},
    {"Turkish", "Turkey", "TUR"},
    {"Ukrainian", "Ukraine", "UKR"},
    {"Uruguayan", "Uruguay", "URU"},
    {"Yugoslavian", "Yugoslavia", "YUG"},
    {"Zairian", "Zaire", "ZAI"},
    {"Zimbabwean", "Zimbabwe", "ZIM"},
}};

// Gives row numbers in adjective order and leaves the table itself untouched, so a list can be
// shown alphabetically while the stored numbers stay valid. Position and nationality number
// differ: with adjectives compared as text, position 0 holds 8 (Albanian) and position 21 holds 5
// (Dutch), after Danish.
const std::array<int, NATIONALITIES>& nationalities_by_adjective() {
    // Sorted once, on the first call; later calls return the same array, so the reference stays
    // good for the rest of the run.
    static const std::array<int, NATIONALITIES> order = [] {
        std::array<int, NATIONALITIES> o{};
        // Starts as 0, 1, 2 and so on, so that the sort only rearranges the numbers and each row
        // appears exactly once.
        for (int i = 0; i < NATIONALITIES; ++i) o[i] = i;
        std::sort(o.begin(), o.end(),
                  [](int a, int b) { return NATIONALITY_TABLE[a].adjective < NATIONALITY_TABLE[b].adjective; });
        return o;
    }();
    return order;
}

}  // namespace vlm2
