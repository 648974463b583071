// The world data kit's shared pieces: its own random numbers (fixed seeds,
// so every run writes the same bytes), the authored name sources and the
// writers of each file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/stadium_layout.h"

namespace vlm2::datakit {

// A small deterministic generator (not the game's).
class KitRandom {
public:
    explicit KitRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<uint32_t>(state_ >> 11);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))];
    }
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(below(static_cast<int>(i)))]);
    }

private:
    uint64_t state_;
};

// A text file of one entry a line, "#" comments and blank lines skipped.
std::vector<std::string> read_lines(const std::filesystem::path& file);
// A parts file: the beginnings and endings ("[start]", "[end]") a name is
// joined from, and where the file has them the particles ("[prefix]", as
// the "van" of a Dutch surname) and the trades ("[trade]", as the " Motors"
// of a company; "%" in a trade stands for the name it goes with).
struct NameParts {
    std::vector<std::string> starts;
    std::vector<std::string> ends;
    std::vector<std::string> prefixes;
    std::vector<std::string> trades;
};
NameParts read_parts(const std::filesystem::path& file);
// UTF-8 text as the game's 8-bit code page; a letter the game's fonts lack
// stops the kit.
std::string to_game_text(std::string_view utf8);
// Every joining of a beginning and an ending that reads as a name (no two
// vowels or one letter doubled at the seam, and the pronunciation rules of
// name_rules.h) and fits `longest` characters, each once, in file order;
// `starts`, when given, receives the beginning each name was joined from.
std::vector<std::string> compose_names(const NameParts& parts, std::size_t longest,
                                       std::vector<std::size_t>* starts = nullptr);

// The names of a group of nationalities: common first names, and the
// surnames the group's parts compose.
struct NameGroup {
    std::vector<std::string> first;
    std::vector<std::string> surnames;
    std::vector<std::string> prefixes;
};
class NameSource {
public:
    explicit NameSource(const std::filesystem::path& data);
    // The group whose names suit a nationality.
    const NameGroup& for_nationality(int nationality) const;

private:
    std::vector<NameGroup> groups_;
};
// A surname of the group, now and then with one of its particles.
std::string draw_surname(const NameGroup& group, KitRandom& rng);

// The nationality number of a three-letter code, -1 when unknown.
int nationality_of_code(std::string_view code);

// Which nationality a league club's player of this edition most likely has.
int home_nationality(const EditionSettings& ed);

// The world as the kit builds it.
struct World {
    std::vector<Club> clubs;
    std::vector<Player> players;
    std::vector<StaffMember> staff;
    std::vector<Advertiser> advertisers;
};

inline constexpr int STADIUM_LAYOUTS = STADIUM_LAYOUT_COUNT;
inline constexpr int STAFF_RECORDS = 195;
inline constexpr int ADVERTISER_RECORDS = 100;

// First-season European entrants of each edition (club indices).
struct EuropeanEntrants {
    int champion;
    int cup_winner;
    int uefa[3];
};
EuropeanEntrants first_season_entrants(const EditionSettings& ed);

void build_clubs_and_players(const EditionSettings& ed, const std::filesystem::path& data, World& world);
void build_staff(const EditionSettings& ed, const std::filesystem::path& data, World& world);
void build_advertisers(const EditionSettings& ed, const std::filesystem::path& data, World& world);
// The stadium layout file (STADIUM_LAYOUTS records) and the sector map.
std::vector<uint8_t> build_stadiums_map();
std::vector<uint8_t> build_sector_map();

}  // namespace vlm2::datakit
