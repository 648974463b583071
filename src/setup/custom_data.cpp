// Listing, saving, loading and deleting custom data sets.
#include "setup/custom_data.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/fixed_text.h"
#include "common/pointer_upkeep.h"
#include "platform/dos.h"
#include "records/club_records.h"
#include "records/nationalities.h"
#include "setup/saved_game_checks.h"
#include "setup/slot_copies.h"
#include "setup/user_file_numbers.h"

namespace vlm2 {

// Stores sets of edited names, ages, skills and club texts in numbered files and lays them back
// over the live world. list_custom_data reads the directory into custom_data_list and finds the
// next free number; set_custom_slot_name then turns the name in current_custom_header into a
// number, and saving, loading and deleting work on the file that number names. The list must
// therefore be fresh before a name is looked up. A load is checked in full on a copy, so a refused
// set leaves players and clubs as they were.
std::array<CustomDataHeader, CUSTOM_DATA_ENTRIES> custom_data_list{};
int32_t custom_data_count = 0;
int32_t next_custom_number = 1;
CustomDataHeader current_custom_header{};

namespace {

using namespace vlm2::platform;

constexpr std::string_view EXTENSION = "usr";

// The edition letter is part of every file name, so the sets of another edition are not listed.
std::string prefix() { return std::string("vlm") + EDITION_LETTER; }

// Why the last set was refused. It is a view and owns no text, so what is stored must outlive it,
// as string literals do.
std::string_view refusal;

// Records the reason and gives back the result code, so that a failed check can end in a single
// return.
int refuse(std::string_view why) {
    refusal = why;
    return CUSTOM_DATA_REFUSED;
}

// A name read from a file ends inside its field.
template <std::size_t N>
bool ends_inside(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

CustomDataHeader default_entry() {
    CustomDataHeader h{};
    set_text(h.name, DEFAULT_CUSTOM_NAME);
    h.number = DEFAULT_CUSTOM_NUMBER;
    return h;
}

// Copies the whole field, terminator and tail included. Both lengths must match at compile time,
// since a shorter source would be read past its end.
template <std::size_t N, std::size_t M>
void copy_field(char (&to)[N], const char (&from)[M]) {
    static_assert(N == M);
    std::memcpy(to, from, N);
}

// The player record with a set's fields laid over it (its club and loan
// owner kept: the squads are not rebuilt from a set).
Player patched(const Player& live, const CustomDataPlayer& in) {
    // Works on a copy, so the live record stays untouched until the caller decides. The club and
    // loan owner that gather_custom_data writes to the file are not taken back.
    Player p = live;
    copy_field(p.first_name, in.first_name);
    copy_field(p.surname, in.surname);
    p.age = in.age;
    std::memcpy(p.skills, in.skills, sizeof p.skills);
    p.character = in.character;
    p.nationality = in.nationality;
    return p;
}

// Why the set's fields of player `index` cannot be taken in, or "". Every
// record's names must end in their fields and its character and nationality
// index their tables; a real player's age and skills must be a player's.
std::string_view custom_player_fault(const Player& p, const CustomDataPlayer& in, int index) {
    if (!ends_inside(in.first_name) || !ends_inside(in.surname)) return "player name";
    if (in.nationality >= NATIONALITIES) return "player nationality";
    if (in.character >= CHARACTER_TEXTS_COUNT) return "player character";
    // Empty places and players without a club need only sound texts and indexes. The club tested
    // is the live one, because patched keeps it.
    if (index < FIRST_REAL_PLAYER || p.club == 0) return {};
    if (p.age < CUSTOM_AGE_LOWEST || p.age > CUSTOM_AGE_HIGHEST) return "player age";
    for (int k = SKILL_KEEPING; k <= SKILL_BALL_CONTROL; ++k)
        if (p.skill(k) < 1) return "player skill";
    return player_fault(p, index);
}

}  // namespace

std::string custom_data_file_name(int number) { return make_user_file_name(prefix(), number, EXTENSION); }

std::string custom_data_file_name() { return custom_data_file_name(current_custom_header.number); }

void list_custom_data() {
    // Entry 0 is the built-in default and has no file behind it, so the sets found on disk start
    // at entry 1.
    custom_data_list[0] = default_entry();
    custom_data_count = 1;
    UserFileNumbers numbers;
    const std::string pattern = prefix() + "*." + std::string(EXTENSION);
    DosFindData found{};
    for (int rc = dos_find_first(pattern, 0, found); rc == DOS_OK; rc = dos_find_next(found)) {
        const std::string name(found.name, strnlen(found.name, sizeof found.name));
        // The wildcard also lets through names with something other than a number after the
        // prefix.
        if (!is_user_file_name(name, prefix(), EXTENSION)) continue;
        const int number = user_file_number_of_name(name);
        if (number == NO_USER_FILE_NUMBER) continue;
        const int handle = dos_open(name, DOS_READ);
        if (handle < 0) continue;
        CustomDataHeader header{};
        const bool whole = dos_read(handle, &header, sizeof header) == static_cast<int32_t>(sizeof header);
        dos_close(handle);
        pointer_upkeep_seam->keep_alive();
        if (!whole) continue;
        // Noted before the test for a full list, so a set that no longer fits in the list still
        // keeps its number from being given to a new one.
        numbers.note(number);
        if (custom_data_count >= CUSTOM_DATA_ENTRIES) continue;
        header.name[CUSTOM_SET_NAME_BYTES - 1] = '\0';
        header.number = number;  // the number in the file name, whatever the header says
        custom_data_list[static_cast<std::size_t>(custom_data_count++)] = header;
    }
    next_custom_number = numbers.next_free(0);
}

// Returns 1 when the name belongs to a listed set, whose number is taken so that a save replaces
// that file, and 0 when the name is new and gets the next free number.
int set_custom_slot_name() {
    current_custom_header.name[CUSTOM_SET_NAME_BYTES - 1] = '\0';
    // Skips the default entry, so typing its name makes a new set. A count of 3 gives two sets to
    // search; the max keeps a count of 0, as after a reset, from becoming a huge unsigned length.
    const std::span<const CustomDataHeader> sets(custom_data_list.data() + 1,
                                                 static_cast<std::size_t>(std::max(custom_data_count - 1, 0)));
    const int found = find_listed_number(
        sets, text_of(current_custom_header.name), [](const CustomDataHeader& h) { return text_of(h.name); },
        [](const CustomDataHeader& h) { return h.number; });
    if (found != NO_USER_FILE_NUMBER) {
        current_custom_header.number = found;
        return 1;
    }
    current_custom_header.number = next_custom_number;
    return 0;
}

std::unique_ptr<CustomDataFile> gather_custom_data(const CustomDataHeader& header) {
    auto file = std::make_unique<CustomDataFile>();
    // Zeroes padding, unused name bytes and absent players, so no stray memory reaches the file.
    std::memset(static_cast<void*>(file.get()), 0, sizeof *file);
    file->header = header;
    file->header.name[CUSTOM_SET_NAME_BYTES - 1] = '\0';
    const std::span<const Player> table = players();
    for (std::size_t i = 0; i < table.size() && i < file->players.size(); ++i) {
        const Player& p = table[i];
        CustomDataPlayer& out = file->players[i];
        copy_field(out.first_name, p.first_name);
        copy_field(out.surname, p.surname);
        out.age = p.age;
        out.club = p.club;
        out.loan_owner = p.loan_owner;
        std::memcpy(out.skills, p.skills, sizeof out.skills);
        out.character = p.character;
        out.nationality = p.nationality;
    }
    for (std::size_t c = 0; c < file->clubs.size(); ++c) {
        copy_field(file->clubs[c].manager_name, clubs[c].manager_name);
        copy_field(file->clubs[c].name, clubs[c].name);
        copy_field(file->clubs[c].ground_name, clubs[c].ground_name);
    }
    return file;
}

int save_custom_data() {
    const int number = current_custom_header.number;
    // Without a full player table the file would be written with blank players, which a later load
    // would lay over real ones.
    if (number < 0 || number >= USER_FILE_NUMBERS || players().size() != static_cast<std::size_t>(PLAYERS))
        return CUSTOM_DATA_FILE_FAILED;
    const std::unique_ptr<CustomDataFile> file = gather_custom_data(current_custom_header);
    pointer_upkeep_seam->keep_alive();
    const bool written = replace_file(
        custom_data_file_name(), std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.get()), sizeof *file));
    pointer_upkeep_seam->show_arrow();
    return written ? CUSTOM_DATA_OK : CUSTOM_DATA_FILE_FAILED;
}

int take_in_custom_data(std::span<const uint8_t> bytes) {
    refusal = {};
    const std::span<Player> table = players();
    if (table.size() != static_cast<std::size_t>(PLAYERS)) return refuse("no player table");
    // The copy below reads a whole CustomDataFile from these bytes, so the exact length is settled
    // first.
    if (bytes.size() != CUSTOM_DATA_FILE_BYTES) return refuse("length");
    auto file = std::make_unique<CustomDataFile>();
    std::memcpy(static_cast<void*>(file.get()), bytes.data(), sizeof *file);
    if (!ends_inside(file->header.name)) return refuse("set name");
    if (file->header.number < 0 || file->header.number >= USER_FILE_NUMBERS) return refuse("set number");

    // Every player is checked as he would be after the load before any
    // record changes.
    std::vector<Player> loaded(table.begin(), table.end());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        loaded[i] = patched(table[i], file->players[i]);
        if (const std::string_view f = custom_player_fault(loaded[i], file->players[i], static_cast<int>(i));
            !f.empty())
            return refuse(f);
        // Runs at players 0, 512, 1024 and so on, to keep the pointer alive during a long check
        // without calling it for each one.
        if (i % 512 == 0) pointer_upkeep_seam->keep_alive();
    }
    for (const CustomDataClub& c : file->clubs)
        if (!ends_inside(c.manager_name) || !ends_inside(c.name) || !ends_inside(c.ground_name))
            return refuse("club name");

    // Every check has passed and nothing from here on can refuse, so the world takes the whole set
    // or none of it.
    std::copy(loaded.begin(), loaded.end(), table.begin());
    for (std::size_t c = 0; c < file->clubs.size(); ++c) {
        copy_field(clubs[c].manager_name, file->clubs[c].manager_name);
        copy_field(clubs[c].name, file->clubs[c].name);
        copy_field(clubs[c].ground_name, file->clubs[c].ground_name);
    }
    current_custom_header = file->header;
    return CUSTOM_DATA_OK;
}

int load_custom_data() {
    const int number = current_custom_header.number;
    if (number < 0 || number >= USER_FILE_NUMBERS) return CUSTOM_DATA_FILE_FAILED;
    std::vector<uint8_t> bytes;
    pointer_upkeep_seam->keep_alive();
    // Stands when the file cannot be opened at all, which keeps a missing file apart from one that
    // was read and refused.
    int result = CUSTOM_DATA_FILE_FAILED;
    if (read_whole_file(custom_data_file_name(), bytes, CUSTOM_DATA_FILE_BYTES + 1)) {
        result = take_in_custom_data(bytes);
    } else if (std::FILE* probe = dos_fopen(custom_data_file_name(), "rb")) {
        // There, but longer than any set of this edition.
        std::fclose(probe);
        result = refuse("length");
    }
    if (result == CUSTOM_DATA_OK) current_custom_header.number = number;  // the file name's, as the list has it
    pointer_upkeep_seam->show_arrow();
    return result;
}

// Answers only for the set's own file; a leftover replacement is normally absent, so that result
// is ignored. The list in memory still shows the set until list_custom_data runs again.
bool delete_custom_data() {
    const int number = current_custom_header.number;
    if (number < 0 || number >= USER_FILE_NUMBERS) return false;
    const std::string name = custom_data_file_name();
    const bool removed = dos_delete(name);
    dos_delete(replacement_name_of(name));  // what an interrupted save may have left
    return removed;
}

std::string_view last_custom_data_refusal() { return refusal; }

// The count goes to 0, not 1, because the default entry is put in only by list_custom_data.
void reset_custom_data() {
    custom_data_list = {};
    custom_data_count = 0;
    next_custom_number = 1;
    current_custom_header = {};
    refusal = {};
}

}  // namespace vlm2
