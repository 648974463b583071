// The start-up checks of the game's data files.
#include "setup/game_file_checks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/packed.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/tactic_records.h"
#include "season/weekly_update.h"
#include "setup/file_access.h"
#include "setup/ground_tiles.h"
#include "setup/ground_works.h"
#include "setup/load_file.h"
#include "setup/media_files.h"
#include "setup/packed_files.h"
#include "setup/stadium_layout.h"
#include "setup/stadium_layout_file.h"

namespace vlm2 {

namespace {

constexpr std::size_t ONE_PALETTE_BYTES = 768;
constexpr std::size_t PALETTE_BYTES = 8 * ONE_PALETTE_BYTES;
constexpr int STAFF_SPECIALITIES = 13;
constexpr int STAFF_RATINGS = 3;
constexpr int REPUTATION_TOP = 20;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Loads the whole file into `out` (one byte more room than `expected`, so
// that a file run on shows); the reason it is not sound, or "".
std::string load_exactly(std::string_view name, std::size_t expected, std::vector<uint8_t>& out) {
    out.resize(expected + 1);
    const std::size_t got = load_file(name, std::as_writable_bytes(std::span(out)));
    if (last_file_missing) return "missing";
    if (last_file_refused) return "damaged (longer than it may be, or cut short)";
    if (got != expected)
        return "damaged (" + std::to_string(got) + " bytes where " + std::to_string(expected) + " belong)";
    out.resize(expected);
    return {};
}

// The name in lower case, as the game's files are stored: opened so, a
// DOS name is found at once instead of by a search of its directory.
std::string stored_name(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// True when some byte of the open file, from where it stands, differs from
// `first`. Read a piece at a time: a picture shows a second colour within
// its first few hundred bytes, so a good file is hardly read at all.
bool holds_another_byte(std::FILE* f, uint8_t first) {
    uint8_t piece[4096];
    for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, f)) > 0;)
        for (std::size_t k = 0; k < got; ++k)
            if (piece[k] != first) return true;
    return false;
}

// A picture or sheet: a raw file of exactly `expected` bytes, whose pixels
// are not all one colour (every picture and sheet of the game draws
// something; a file of one value, as a zeroed one, draws nothing at all), or
// a packed one of a known method exactly as long as its header says
// (unpacking every picture would double the start-up; the loader refuses
// one that unpacks short).
std::string check_whole_size(std::string_view name, std::size_t expected) {
    const std::unique_ptr<std::FILE, FileCloser> f(open_data_file(name));
    if (!f) return "missing";
    uint8_t head[10] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f.get());
    long size = -1;
    if (std::fseek(f.get(), 0, SEEK_END) == 0) size = std::ftell(f.get());
    if (size < 0) return "damaged (cannot be read)";
    if (size == 0) return "empty";
    if (got >= 3 && std::memcmp(head, "PAK", 3) == 0) {
        if (got != sizeof head || (head[3] != PAK_METHOD_ESCAPE && head[3] != PAK_METHOD_OPCODE))
            return "damaged (not a packing the game reads)";
        if (pak_stated_length(head + 3) != static_cast<uint64_t>(size)) return "damaged (cut short or run on)";
        return {};
    }
    if (static_cast<std::size_t>(size) != expected)
        return "damaged (" + std::to_string(size) + " bytes where " + std::to_string(expected) + " belong)";
    if (std::fseek(f.get(), 1, SEEK_SET) != 0) return "damaged (cannot be read)";
    if (!holds_another_byte(f.get(), head[0])) return "damaged (every pixel the same colour)";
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
            layout_fault = "damaged (" + which + " needs layout " + std::to_string(club.stadium_layout) + "; " +
                           STADIUM_LAYOUT_FILE + " holds " + std::to_string(layouts) + ")";
    }
    return {};
}

// Every ground is built on the common plan (see `ground_plan_fault`).
std::string check_layout_plan(const StadiumLayout& layout) {
    switch (ground_plan_fault(*reinterpret_cast<const GroundMap*>(layout.map), layout.structures)) {
        case PlanFault::None:
            return {};
        case PlanFault::StructureType:
            return "has a structure of another type";
        case PlanFault::StructurePlace:
            return "has a structure out of place";
        case PlanFault::PitchTiles:
            return "lacks its pitch";
        case PlanFault::StructureTiles:
            return "lacks a structure's tiles";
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
            return b.type < 0 || b.type >= BUILDING_TEMPLATE_TYPES || b.column < 0 || b.column >= GROUND_COLUMNS ||
                   b.row < 0 || b.row >= GROUND_ROWS || b.age_weeks < 0 || b.wear < 0;
        };
        for (const BuildingEntry& b : layout.buildings)
            if (entry_fault(b)) return which + " has a building out of range";
        for (const BuildingEntry& b : layout.structures)
            if (b.wear < 0 || b.age_weeks < 0 || b.in_use > 1) return which + " has a structure out of range";
        for (int16_t capacity : layout.stands.capacity)
            if (capacity < 0) return which + " has a stand capacity out of range";
        for (int16_t works : layout.stands.works_weeks)
            if (works < 0) return which + " has stand works out of range";
        if (std::string why = check_layout_plan(layout); !why.empty()) return which + " " + why;
    }
    return {};
}

std::string check_staff(const std::vector<uint8_t>& bytes) {
    for (const StaffMember& m : records_of<StaffMember>(bytes))
        if (m.speciality < 1 || m.speciality > STAFF_SPECIALITIES || m.rating >= STAFF_RATINGS || m.wage < 0)
            return "a staff record is out of range";
    return {};
}

// A stand picture bank: its offset table whole, every picture a packed
// stream that starts inside the file after the table.
std::string check_picture_bank(std::string_view name) {
    const int32_t size = file_size_of(name);
    if (size <= 0) return "missing";
    constexpr int32_t TABLE = STAND_PICTURES * 4;
    if (size < TABLE) return "damaged (shorter than its table)";
    std::vector<uint8_t> bytes;
    if (std::string why = load_exactly(name, static_cast<std::size_t>(size), bytes); !why.empty()) return why;
    for (int k = 0; k < STAND_PICTURES; ++k) {
        const uint8_t* p = bytes.data() + 4 * k;
        const uint32_t at = be32(p);
        if (at < static_cast<uint32_t>(TABLE) || at + PAK_HEADER_SIZE > static_cast<uint32_t>(size) ||
            std::memcmp(bytes.data() + at, "PAK", 3) != 0)
            return "damaged (a picture outside the file)";
    }
    return {};
}

// The pictures of the rooms and the match, each 640 x 480, raw or packed.
constexpr std::string_view PICTURES[] = {"start.pic",    "mainscr.pic",  "benchscr.pic", "chairscr.pic", "manascr.pic",
                                         "bankscr.pic",  "tv.pic",       "news.pic",     "matchscr.pic", "matchbar.pic",
                                         "matchice.pic", "matchmud.pic", "matchwet.pic"};

// The most an effect may hold: the smaller of the two channels' parts of
// the effect buffer.
constexpr uint32_t EFFECT_ROOM = std::min(CHANNEL1_OFFSET, EFFECT_BUFFER_BYTES - CHANNEL1_OFFSET);

// The most bytes of a sound file read for its header: the chunks before the
// samples are a few dozen bytes.
constexpr std::size_t WAV_HEAD_BYTES = 512;

// Every board's weekly amount is money paid in, every contract runs a week
// or more, and no firm wants more boards than a ground has.
std::string check_advertisers(const std::vector<uint8_t>& bytes) {
    constexpr int GROUND_BOARDS = 24;
    for (const Advertiser& a : records_of<Advertiser>(bytes))
        for (int m = 0; m < MANAGER_SLOTS; ++m)
            if (a.weekly_amount[m] < 0 || a.period[m] < 1 || a.boards_wanted[m] > GROUND_BOARDS)
                return "an advertiser's terms are out of range";
    return {};
}

}  // namespace

std::string check_wav_bytes(std::span<const uint8_t> head, uint64_t file_bytes, uint64_t limit) {
    if (file_bytes == 0) return "empty";
    if (file_bytes > limit) return "damaged (longer than it may be)";
    if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0)
        return "damaged (not a WAV file)";
    bool format = false;
    for (std::size_t at = 12; at + 8 <= head.size();) {
        const uint8_t* chunk = head.data() + at;
        const uint64_t size = le32(chunk + 4);
        const uint64_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > head.size()) return "damaged (format cut short)";
            const uint32_t channels = le16(chunk + 10);
            const uint32_t rate = le32(chunk + 12);
            const uint32_t bits = le16(chunk + 22);
            if (le16(chunk + 8) != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0 ||
                rate > 192'000)
                return "damaged (not a sound the game plays)";
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return "damaged (samples before their format)";
            if (body + size > file_bytes) return "damaged (samples cut short)";
            return {};
        }
        at = static_cast<std::size_t>(body + size + (size & 1));
    }
    return "damaged (no samples)";
}

std::string check_wav_file(std::string_view name, uint64_t limit) {
    const std::unique_ptr<std::FILE, FileCloser> f(open_data_file(stored_name(name)));
    if (!f) return "missing";
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return "damaged (cannot be read)";
    const long size = std::ftell(f.get());
    if (size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return "damaged (cannot be read)";
    uint8_t head[WAV_HEAD_BYTES];
    const std::size_t got =
        std::fread(head, 1, std::min<std::size_t>(sizeof head, static_cast<std::size_t>(size)), f.get());
    return check_wav_bytes(std::span<const uint8_t>(head, got), static_cast<uint64_t>(size), limit);
}

std::string check_game_text_bytes(std::span<const uint8_t> file) {
    if (file.empty()) return "empty";
    if (file.size() < 8) return "damaged (shorter than its table)";
    // The table of offsets, one a message and one for the end, runs up to
    // the first text; every text lies after the table, in order, inside the
    // file.
    const uint32_t table_end = le32(file.data());
    if (table_end < 8 || table_end % 4 != 0 || table_end > file.size()) return "damaged (its table does not fit)";
    uint32_t previous = table_end;
    for (std::size_t at = 4; at < table_end; at += 4) {
        const uint32_t offset = le32(file.data() + at);
        if (offset < previous || offset > file.size()) return "damaged (a message outside the file)";
        previous = offset;
    }
    return {};
}

std::string check_world_file(std::string_view name) {
    std::vector<uint8_t> bytes;
    const std::string named = std::string(name) + ": ";
    struct Sized {
        std::string_view name;
        std::size_t bytes;
    };
    const Sized sized[] = {
        {"sector.map", std::size_t{GROUND_ROWS} * GROUND_COLUMNS},
        {EDITION.player_file, std::size_t{PLAYERS} * sizeof(Player)},
        {"advert.dat", std::size_t{ADVERTISERS} * sizeof(Advertiser)},
        {"coach.dat", std::size_t{STAFF_POOL} * sizeof(StaffMember)},
        {EDITION.club_file, std::size_t{ALL_CLUBS} * sizeof(Club)},
    };
    for (const Sized& f : sized) {
        if (f.name != name) continue;
        if (std::string why = load_exactly(f.name, f.bytes, bytes); !why.empty()) return named + why;
        if (name == "advert.dat")
            if (std::string why = check_advertisers(bytes); !why.empty()) return named + "damaged (" + why + ")";
        if (name == "coach.dat")
            if (std::string why = check_staff(bytes); !why.empty()) return named + why;
        if (name == EDITION.club_file) {
            // The clubs' own fields; which layouts they need is the layout
            // file's check.
            std::string layout_fault;
            if (std::string why = check_clubs(bytes, INT32_MAX, layout_fault); !why.empty()) return named + why;
        }
        return {};
    }
    if (name != STADIUM_LAYOUT_FILE) return named + "not a world file";

    // Whole records only, each field in range, every layout the game comes
    // with, and a layout for every club of a sound club file: a club that
    // needs a layout past those is the club file's fault, and named so.
    const int32_t layout_bytes = file_size_of(STADIUM_LAYOUT_FILE);
    if (layout_bytes <= 0) return named + "missing";
    if (layout_bytes % STADIUM_LAYOUT_BYTES != 0) return named + "damaged (not a whole number of layouts)";
    if (std::string why = load_exactly(STADIUM_LAYOUT_FILE, static_cast<std::size_t>(layout_bytes), bytes);
        !why.empty())
        return named + why;
    if (std::string why = check_layouts(bytes); !why.empty()) return named + why;
    const int layouts = layout_bytes / STADIUM_LAYOUT_BYTES;
    if (layouts < STADIUM_LAYOUT_COUNT)
        return named + "damaged (" + std::to_string(layouts) + " layouts where " +
               std::to_string(STADIUM_LAYOUT_COUNT) + " belong)";
    if (!load_exactly(EDITION.club_file, std::size_t{ALL_CLUBS} * sizeof(Club), bytes).empty()) return {};
    std::string layout_fault;
    if (check_clubs(bytes, layouts, layout_fault).empty() && !layout_fault.empty())
        return std::string(EDITION.club_file) + ": " + layout_fault;
    return {};
}

std::string check_game_files() {
    std::vector<uint8_t> bytes;
    if (std::string why = load_exactly("all.pal", PALETTE_BYTES, bytes); !why.empty()) return "all.pal: " + why;
    // The DAC takes six bits a colour.
    for (uint8_t v : bytes)
        if (v > 63) return "all.pal: damaged (a colour past 63)";
    // Every palette of the game holds more than one colour: one of a single
    // colour would draw its screens as one blank field.
    for (std::size_t at = 0; at < PALETTE_BYTES; at += ONE_PALETTE_BYTES) {
        const uint8_t* palette = bytes.data() + at;
        bool varied = false;
        for (std::size_t k = 3; k < ONE_PALETTE_BYTES && !varied; ++k) varied = palette[k] != palette[k % 3];
        if (!varied) return "all.pal: damaged (a palette of one colour)";
    }
    // The world files, the clubs before the layouts they need.
    for (std::string_view world :
         {std::string_view("sector.map"), EDITION.player_file, std::string_view("advert.dat"), EDITION.club_file,
          std::string_view(STADIUM_LAYOUT_FILE), std::string_view("coach.dat")})
        if (std::string why = check_world_file(world); !why.empty()) return why;

    struct Sized {
        std::string_view name;
        std::size_t bytes;
    };
    // The pictures and sprite sheets, each exactly as large as what it is
    // drawn into or cut from.
    const Sized whole[] = {
        {"pointer.spr", POINTER_SHEET_BYTES},
        {"tools.bit", TOOLS_SHEET_BYTES},
        {"pitch.spr", std::size_t{PITCH_SHEET_BYTES}},
        {"benchicn.anm", std::size_t{BENCH_SHEET_BYTES}},
        {"manaicon.anm", std::size_t{OFFICE_SHEET_BYTES}},
        {"chairman.anm", std::size_t{CHAIRMAN_SHEET_BYTES}},
        {"bankicon.anm", std::size_t{BANK_SHEET_BYTES}},
        {"ground.bit", std::size_t{GROUND_SHEET_BYTES}},
        {MANAGER_OFFICES_FILE, std::size_t{MANAGER_OFFICE_BYTES} * MANAGER_OFFICE_DIVISIONS},
        {"shop.bit", std::size_t{SHOP_SHEET_BYTES}},
    };
    for (std::string_view picture : PICTURES)
        if (std::string why = check_whole_size(picture, PICTURE_BYTES); !why.empty())
            return std::string(picture) + ": " + why;
    for (const Sized& f : whole)
        if (std::string why = check_whole_size(f.name, f.bytes); !why.empty()) return std::string(f.name) + ": " + why;
    for (std::string_view bank : {std::string_view(STAND_BIG_FILE), std::string_view(STAND_SMALL_FILE)})
        if (std::string why = check_picture_bank(bank); !why.empty()) return std::string(bank) + ": " + why;

    // The texts: the offset table and every message inside the file.
    {
        const int32_t size = file_size_of("game.txt");
        if (size <= 0) return "game.txt: missing";
        if (std::string why = load_exactly("game.txt", static_cast<std::size_t>(size), bytes); !why.empty())
            return "game.txt: " + why;
        if (std::string why = check_game_text_bytes(bytes); !why.empty()) return "game.txt: " + why;
    }

    // The built-in formations, one whole record each that passes its checks.
    // The moves and set pieces that come with the game are not checked here:
    // the player may save over them or delete them, as his own, so they are
    // his files; each is refused where it is read (a record of the wrong
    // length or out of range is never taken in).
    for (int n = 0; n < BUILT_IN_TACTICS; ++n) {
        char number[12];  // room for any int, so the compiler sees no truncation
        std::snprintf(number, sizeof number, "%04d", n);
        const std::string stem = std::string("vlme") + number;  // the same letter in every edition
        const std::string formation = stem + ".for";
        if (std::string why = load_exactly(formation, sizeof(Formation), bytes); !why.empty())
            return formation + ": " + why;
        Formation f;
        std::memcpy(static_cast<void*>(&f), bytes.data(), sizeof f);
        if (!is_valid_formation(f)) return formation + ": damaged (a position out of range)";
    }

    // The sounds: the music, the effects and (from the disc) the speech, by
    // their headers and lengths.
    for (int32_t track = 0; track < 6; ++track) {
        const char* name = music_track_file(track);
        if (!name || (track > 0 && std::string_view(name) == music_track_file(0))) continue;
        if (std::string why = check_wav_file(name, UINT32_MAX); !why.empty()) return std::string(name) + ": " + why;
    }
    for (int32_t e = 0; e < EFFECT_COUNT; ++e) {
        const std::string_view name = effect_file(e);
        if (name.empty()) continue;
        if (std::string why = check_wav_file(name, EFFECT_ROOM); !why.empty()) return std::string(name) + ": " + why;
    }
    switch_to_cd_drive();
    std::string speech_fault;
    for (int32_t sample = 1; sample <= SPEECH_SAMPLES && speech_fault.empty(); ++sample) {
        const std::string_view name = speech_file(sample);
        if (std::string why = check_wav_file(name, SPEECH_LIMIT); !why.empty())
            speech_fault = std::string(name) + ": " + why;
    }
    restore_start_drive();
    return speech_fault;
}

}  // namespace vlm2
