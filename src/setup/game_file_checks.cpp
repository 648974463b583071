// The start-up checks of the game's data files.
#include "setup/game_file_checks.h"

#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "season/club_records.h"
#include "season/manager_slot.h"
#include "season/weekly_update.h"
#include "setup/load_file.h"
#include "setup/stadium_layout.h"
#include "setup/stadium_layout_file.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"

namespace vlm2 {

namespace {

constexpr std::size_t PALETTE_BYTES = 8 * 768;
constexpr int STAFF_SPECIALITIES = 13;
constexpr int STAFF_RATINGS = 3;
constexpr int REPUTATION_TOP = 20;

// Loads the whole file into `out` (one byte more room than `expected`, so
// that a file run on shows); the reason it is not sound, or "".
std::string load_exactly(std::string_view name, std::size_t expected, std::vector<uint8_t>& out) {
    out.assign(expected + 1, 0);
    const std::size_t got = load_file(name, std::as_writable_bytes(std::span(out)));
    if (last_file_missing) return "missing";
    if (last_file_refused) return "damaged (longer than it may be, or cut short)";
    if (got != expected)
        return "damaged (" + std::to_string(got) + " bytes where " + std::to_string(expected) + " belong)";
    out.resize(expected);
    return {};
}

template <class T>
std::vector<T> records_of(const std::vector<uint8_t>& bytes) {
    std::vector<T> records(bytes.size() / sizeof(T));
    std::memcpy(static_cast<void*>(records.data()), bytes.data(), records.size() * sizeof(T));
    return records;
}

std::string check_clubs(const std::vector<uint8_t>& bytes, int layouts, std::string& layout_fault) {
    const std::vector<Club> table = records_of<Club>(bytes);
    // The league clubs; the European pool's records are read for their
    // names and reputations only.
    for (std::size_t c = 0; c < table.size() && c < std::size_t{LEAGUE_CLUBS}; ++c) {
        const Club& club = table[c];
        const std::string which = "club " + std::to_string(c);
        if (club.division >= DIVISIONS) return which + " is in division " + std::to_string(club.division);
        if (club.reputation < 1 || club.reputation > REPUTATION_TOP) return which + " has a reputation out of range";
        if (club.stadium_layout >= layouts && layout_fault.empty())
            layout_fault = "damaged (" + std::to_string(layouts) + " layouts; " + which + " needs layout " +
                           std::to_string(club.stadium_layout) + ")";
    }
    return {};
}

std::string check_layouts(const std::vector<uint8_t>& bytes) {
    const std::vector<StadiumLayout> table = records_of<StadiumLayout>(bytes);
    for (std::size_t l = 0; l < table.size(); ++l) {
        const StadiumLayout& layout = table[l];
        const std::string which = "layout " + std::to_string(l);
        auto entry_fault = [](const BuildingEntry& b) {
            if (b.in_use > 1) return true;
            if (!b.in_use) return false;
            return b.type < 0 || b.type >= BUILDING_TYPES || b.column < 0 || b.column >= GROUND_COLUMNS || b.row < 0 ||
                   b.row >= GROUND_ROWS || b.age_weeks < 0 || b.wear < 0;
        };
        for (const BuildingEntry& b : layout.buildings)
            if (entry_fault(b)) return which + " has a building out of range";
        for (const BuildingEntry& b : layout.structures)
            if (b.wear < 0 || b.age_weeks < 0 || b.in_use > 1) return which + " has a structure out of range";
        for (int16_t capacity : layout.stands.capacity)
            if (capacity < 0) return which + " has a stand capacity out of range";
        for (int16_t works : layout.stands.works_weeks)
            if (works < 0) return which + " has stand works out of range";
    }
    return {};
}

std::string check_staff(const std::vector<uint8_t>& bytes) {
    for (const StaffMember& m : records_of<StaffMember>(bytes))
        if (m.speciality < 1 || m.speciality > STAFF_SPECIALITIES || m.rating >= STAFF_RATINGS || m.wage < 0)
            return "a staff record is out of range";
    return {};
}

}  // namespace

std::string check_game_files() {
    std::vector<uint8_t> bytes;
    struct Sized {
        std::string_view name;
        std::size_t bytes;
    };
    const Sized sized[] = {
        {"all.pal", PALETTE_BYTES},
        {"start.pic", PICTURE_BYTES},
        {"pointer.spr", POINTER_SHEET_BYTES},
        {"tools.bit", TOOLS_SHEET_BYTES},
        {"sector.map", std::size_t{GROUND_ROWS} * GROUND_COLUMNS},
        {EDITION.player_file, std::size_t{PLAYERS} * sizeof(Player)},
        {"advert.dat", std::size_t{ADVERTISERS} * sizeof(Advertiser)},
    };
    for (const Sized& f : sized) {
        if (std::string why = load_exactly(f.name, f.bytes, bytes); !why.empty())
            return std::string(f.name) + ": " + why;
        // The DAC takes six bits a colour.
        if (f.name == "all.pal")
            for (uint8_t v : bytes)
                if (v > 63) return "all.pal: damaged (a colour past 63)";
    }

    // Whole records only, each field in range.
    const int32_t layout_bytes = file_size_of(STADIUM_LAYOUT_FILE);
    if (layout_bytes <= 0) return std::string(STADIUM_LAYOUT_FILE) + ": missing";
    if (layout_bytes % STADIUM_LAYOUT_BYTES != 0)
        return std::string(STADIUM_LAYOUT_FILE) + ": damaged (not a whole number of layouts)";
    if (std::string why = load_exactly(STADIUM_LAYOUT_FILE, static_cast<std::size_t>(layout_bytes), bytes);
        !why.empty())
        return std::string(STADIUM_LAYOUT_FILE) + ": " + why;
    if (std::string why = check_layouts(bytes); !why.empty()) return std::string(STADIUM_LAYOUT_FILE) + ": " + why;
    const int layouts = layout_bytes / STADIUM_LAYOUT_BYTES;

    if (std::string why = load_exactly(EDITION.club_file, std::size_t{ALL_CLUBS} * sizeof(Club), bytes); !why.empty())
        return std::string(EDITION.club_file) + ": " + why;
    std::string layout_fault;
    if (std::string why = check_clubs(bytes, layouts, layout_fault); !why.empty())
        return std::string(EDITION.club_file) + ": " + why;
    if (!layout_fault.empty()) return std::string(STADIUM_LAYOUT_FILE) + ": " + layout_fault;
    if (std::string why = load_exactly("coach.dat", std::size_t{STAFF_POOL} * sizeof(StaffMember), bytes); !why.empty())
        return "coach.dat: " + why;
    if (std::string why = check_staff(bytes); !why.empty()) return "coach.dat: " + why;

    // The music the title plays: a file that is there and not empty.
    if (const char* track = music_track_file(0); track && file_size_of(track) <= 0)
        return std::string(track) + ": missing";
    return {};
}

}  // namespace vlm2
