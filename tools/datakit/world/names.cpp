// Reading the authored name sources and composing names from their parts.
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <set>
#include <stdexcept>

#include "name_rules.h"
#include "records/nationalities.h"
#include "world_kit.h"

namespace vlm2::datakit {

// Turns the name source files into pools of names and draws from them. read_lines drops blank and
// comment lines, read_parts sorts the rest by section and converts them to the game's code page,
// and compose_names joins each start to each end and keeps the pairs that read well. NameSource
// does this once for each language group when it is constructed, so later lookups only pick a
// group by nationality. Source files that are unreadable or too thin end in a std::runtime_error.
std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

NameParts read_parts(const std::filesystem::path& file) {
    NameParts parts;
    // Null until the first heading, which is how a line standing before any section is noticed.
    // Sections may come in any order and may be taken up again.
    std::vector<std::string>* into = nullptr;
    for (const std::string& line : read_lines(file)) {
        if (line == "[start]")
            into = &parts.starts;
        else if (line == "[end]")
            into = &parts.ends;
        else if (line == "[prefix]")
            into = &parts.prefixes;
        else if (line == "[trade]")
            into = &parts.trades;
        else if (!line.empty() && line[0] == '[')
            throw std::runtime_error(file.string() + ": unknown section " + line);
        else if (into)
            into->push_back(to_game_text(line));
        else
            throw std::runtime_error(file.string() + ": '" + line + "' stands before any section");
    }
    // Only starts and ends are required here. Prefixes and trades may be missing;
    // build_advertisers checks for trades itself.
    if (parts.starts.empty() || parts.ends.empty()) throw std::runtime_error(file.string() + " lacks a section");
    return parts;
}

std::string to_game_text(std::string_view s) {
    std::string out = utf8_to_game_text(s);
    // utf8_to_game_text reports failure as "", which is told apart from an empty input here.
    if (out.empty() && !s.empty())
        throw std::runtime_error("'" + std::string(s) + "' holds a letter the game cannot draw");
    return out;
}

namespace {

bool vowel_letter(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // The three exceptions are the entries marked as no vowel in the accent table of
    // name_rules.cpp; a new accented consonant there must be added here too.
    if (c >= 0x80) return c != 0x80 && c != 0x87 && c != 0xE1;  // all accented letters but c cedilla and sharp s
    const char l = static_cast<char>(std::tolower(c));
    return l == 'a' || l == 'e' || l == 'i' || l == 'o' || l == 'u' || l == 'y';
}

}  // namespace

// If `starts` is given, it gets one index into parts.starts for each name, in step with the
// returned list when it comes in empty. Names follow the order of the starts, then of the ends.
std::vector<std::string> compose_names(const NameParts& parts, std::size_t longest, std::vector<std::size_t>* starts) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (std::size_t k = 0; k < parts.starts.size(); ++k)
        for (const std::string& b : parts.ends) {
            const std::string& a = parts.starts[k];
            // back() and front() below need at least one letter on each side.
            if (a.empty() || b.empty()) continue;
            // A seam the tongue trips on: two vowels meeting ("Beau" + "ac")
            // or one sound doubled across it ("Hart" + "ton", "Dimmock" +
            // "combe").
            const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(a.back())));
            const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(b.front())));
            const bool hard_c = (last == 'c' || last == 'k') && (first == 'c' || first == 'k');
            // An opening of one or two letters ("Xi", "Hw") is the onset of a
            // syllable its rime completes: its vowel may meet the rime's.
            const bool vowels_meet = vowel_letter(last) && vowel_letter(first) && a.size() > 2;
            // The same letter on both sides is refused for short openings too: "Xi" may meet "an"
            // but not "in".
            if (last == first || hard_c || vowels_meet) continue;
            // A "v" closes no syllable: "Fauv" + "mont" reads badly.
            if (last == 'v' && !vowel_letter(first)) continue;
            const std::string n = a + b;
            // The order counts: a name enters `seen` only after passing the other tests. Two pairs
            // can spell one name, "Har" + "ton" and "Hart" + "on", and only the first is kept.
            // Length is in code page bytes, one to a letter.
            if (n.size() > longest || !pronunciation_fault(n).empty() || !seen.insert(n).second) continue;
            names.push_back(n);
            if (starts) starts->push_back(k);
        }
    return names;
}

namespace {

// The values index both GROUP_FILES and groups_, so a new group goes at the same place here and in
// the file list, before GROUPS, which serves as the count.
enum Group {
    ENGLISH,
    FRENCH,
    GERMAN,
    DUTCH,
    ITALIAN,
    IBERIAN,
    NORDIC,
    FINNISH,
    SLAVIC,
    ROMANIAN,
    HUNGARIAN,
    GREEK,
    TURKISH,
    ARABIC,
    AFRICAN,
    JAPANESE,
    KOREAN,
    CHINESE,
    GROUPS
};
constexpr const char* GROUP_FILES[GROUPS] = {"english", "french",  "german",  "dutch",    "italian",   "iberian",
                                             "nordic",  "finnish", "slavic",  "romanian", "hungarian", "greek",
                                             "turkish", "arabic",  "african", "japanese", "korean",    "chinese"};

int group_of(int nationality) {
    // An index outside the table, such as the -1 of nationality_of_code, gets the same group as a
    // code that no list below names.
    if (nationality < 0 || nationality >= NATIONALITIES) return IBERIAN;
    const std::string_view code = NATIONALITY_TABLE[static_cast<std::size_t>(nationality)].code;
    auto in = [&](std::initializer_list<std::string_view> codes) {
        for (std::string_view c : codes)
            if (c == code) return true;
        return false;
    };
    if (in({"ENG", "SCO", "WAL", "NIR", "IRL", "USA", "AUS", "CAN", "JAM", "NZL", "RSA"})) return ENGLISH;
    if (in({"FRA", "BEL", "LUX", "SUI"})) return FRENCH;
    if (in({"GER", "AUT"})) return GERMAN;
    if (in({"NED"})) return DUTCH;
    if (in({"ITA", "MLT"})) return ITALIAN;
    if (in({"DEN", "ISL", "NOR", "SWE"})) return NORDIC;
    if (in({"FIN"})) return FINNISH;
    if (in({"ROU"})) return ROMANIAN;
    if (in({"HUN"})) return HUNGARIAN;
    if (in({"GRE", "CYP"})) return GREEK;
    if (in({"TUR"})) return TURKISH;
    if (in({"ALG", "EGY", "MAR", "TUN", "IRN"})) return ARABIC;
    if (in({"CMR", "GHA", "CIV", "NGA", "SEN", "ZAI", "ZIM"})) return AFRICAN;
    if (in({"JPN"})) return JAPANESE;
    if (in({"KOR"})) return KOREAN;
    if (in({"CHN"})) return CHINESE;
    if (in({"ALB", "BIH", "BUL", "CRO", "CZE", "GEO", "LVA", "LTU", "MKD", "POL", "RUS", "SVK", "SVN", "UKR", "YUG",
            "ISR"}))
        return SLAVIC;
    return IBERIAN;  // Spain, Portugal and the Americas
}

}  // namespace

NameSource::NameSource(const std::filesystem::path& data) {
    for (const char* g : GROUP_FILES) {
        const std::filesystem::path dir = data / "world" / "names";
        NameGroup group;
        for (const std::string& n : read_lines(dir / (std::string(g) + ".first")))
            group.first.push_back(to_game_text(n));
        const NameParts parts = read_parts(dir / (std::string(g) + ".parts"));
        // The same limit of 13 bytes is used by draw_surname for a surname with its particle.
        group.surnames = compose_names(parts, 13);
        group.prefixes = parts.prefixes;
        // Checked here so that later draws from these lists do not meet an empty one.
        if (group.first.empty() || group.surnames.size() < 40)
            throw std::runtime_error(std::string("too few names in group ") + g);
        // Added in the order of GROUP_FILES, which makes the Group value the right index in
        // for_nationality.
        groups_.push_back(std::move(group));
    }
}

// The reference points into this NameSource and is good only as long as it lives.
const NameGroup& NameSource::for_nationality(int nationality) const {
    return groups_[static_cast<std::size_t>(group_of(nationality))];
}

std::string draw_surname(const NameGroup& group, KitRandom& rng) {
    const std::string& stem = rng.pick(group.surnames);
    // Groups without prefixes stop after one draw, so giving a group its first prefix changes the
    // random sequence for what is drawn afterwards.
    if (group.prefixes.empty()) return stem;
    // About one in four carries a particle ("van", "de").
    const int particle = rng.below(4);
    if (particle != 0) return stem;
    const std::string& prefix = rng.pick(group.prefixes);
    const std::string joined = prefix + " " + stem;
    // A particle that makes the name too long is dropped: "van der" leaves room for a stem of five
    // letters, 7 + 1 + 5 = 13.
    return joined.size() <= 13 ? joined : stem;
}

// These are row numbers of NATIONALITY_TABLE, so they must follow any change in the order of that
// table.
int home_nationality(const EditionSettings& ed) {
    switch (ed.id) {
        case EditionId::French:
            return 7;
        case EditionId::German:
            return 6;
        default:
            return 0;
    }
}

EuropeanEntrants first_season_entrants(const EditionSettings& ed) {
    const FirstSeasonEntrants& e = ed.first_season_entrants;
    return {e.champion, e.cup_winner, {e.uefa_places[0], e.uefa_places[1], e.uefa_places[2]}};
}

}  // namespace vlm2::datakit

namespace vlm2::datakit {

int nationality_of_code(std::string_view code) {
    // The first row with the code wins, and -1 means that no row has it.
    for (int i = 0; i < NATIONALITIES; ++i)
        if (NATIONALITY_TABLE[static_cast<std::size_t>(i)].code == code) return i;
    return -1;
}

}  // namespace vlm2::datakit
