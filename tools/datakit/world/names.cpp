// Reading the authored name sources.
#include <fstream>
#include <initializer_list>
#include <stdexcept>

#include "season/nationalities.h"
#include "world_kit.h"

namespace vlm2::datakit {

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
    std::vector<std::string>* into = nullptr;
    for (const std::string& line : read_lines(file)) {
        if (line == "[start]")
            into = &parts.starts;
        else if (line == "[end]")
            into = &parts.ends;
        else if (into)
            into->push_back(to_game_text(line));
    }
    if (parts.starts.empty() || parts.ends.empty()) throw std::runtime_error(file.string() + " lacks a section");
    return parts;
}

std::string to_game_text(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        if (c == 0xC3 && i + 1 < s.size()) {
            const auto d = static_cast<unsigned char>(s[++i]);
            switch (d) {
                case 0xBC:
                    out += '\x81';
                    continue;  // u umlaut
                case 0xA9:
                    out += '\x82';
                    continue;  // e acute
                case 0xA4:
                    out += '\x84';
                    continue;  // a umlaut
                case 0xB6:
                    out += '\x94';
                    continue;  // o umlaut
                case 0xA8:
                    out += '\x8A';
                    continue;  // e grave
                case 0xA7:
                    out += '\x87';
                    continue;  // c cedilla
                default:
                    break;
            }
        }
        out += '?';
    }
    return out;
}

namespace {

enum Group { ENGLISH, FRENCH, GERMAN, DUTCH, LATIN, NORDIC, SLAVIC, AFRICAN, GROUPS };
constexpr const char* GROUP_FILES[GROUPS] = {"english", "french", "german", "dutch",
                                             "latin",   "nordic", "slavic", "african"};

int group_of(int nationality) {
    if (nationality < 0 || nationality >= NATIONALITIES) return LATIN;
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
    if (in({"DEN", "FIN", "ISL", "NOR", "SWE"})) return NORDIC;
    if (in({"ALG", "CMR", "EGY", "GHA", "CIV", "MAR", "NGA", "SEN", "TUN", "ZAI", "ZIM"})) return AFRICAN;
    if (in({"ALB", "BIH", "BUL", "CRO", "CZE", "GEO", "HUN", "LVA", "LTU", "MKD", "POL",
            "ROU", "RUS", "SVK", "SVN", "UKR", "YUG", "GRE", "TUR", "CYP", "ISR", "IRN"}))
        return SLAVIC;
    return LATIN;
}

}  // namespace

NameSource::NameSource(const std::filesystem::path& data) {
    for (const char* g : GROUP_FILES) {
        NameGroup group;
        for (const std::string& n : read_lines(data / "world" / "names" / (std::string(g) + ".first")))
            group.first.push_back(to_game_text(n));
        for (const std::string& n : read_lines(data / "world" / "names" / (std::string(g) + ".last")))
            group.last.push_back(to_game_text(n));
        if (group.first.empty() || group.last.empty()) throw std::runtime_error(std::string("empty name group ") + g);
        groups_.push_back(std::move(group));
    }
}

const NameGroup& NameSource::for_nationality(int nationality) const {
    return groups_[static_cast<std::size_t>(group_of(nationality))];
}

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
    for (int i = 0; i < NATIONALITIES; ++i)
        if (NATIONALITY_TABLE[static_cast<std::size_t>(i)].code == code) return i;
    return -1;
}

}  // namespace vlm2::datakit
