// Saving, loading, listing and deleting saved games.
#include "setup/saved_game.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "common/packed.h"
#include "common/pointer_upkeep.h"
#include "editions/edition.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/cups.h"
#include "setup/history_files.h"
#include "setup/progress_box.h"
#include "setup/save_blocks.h"
#include "setup/saved_game_checks.h"
#include "setup/slot_copies.h"
#include "setup/stadium_layout.h"
#include "setup/user_file_numbers.h"

namespace vlm2 {

// Builds a .sve image from the live world and takes one back in, and finds, numbers and deletes
// the slots of the current directory. The slot field of current_save_header picks the files that
// saving, loading and deleting work on. A save lays header, players, blocks and trailer at fixed
// offsets and hands the image to write_save_unit. A load runs the other way: structure check, slot
// copies, stamps, backup, overwrite, field checks, and the backup put back if those fail.
// set_save_slot_names depends on a listing made beforehand, because it searches save_directory and
// falls back on next_save_number.
std::array<SaveHeader, SAVE_DIRECTORY_ENTRIES> save_directory{};
int32_t save_directory_count = 0;
int32_t next_save_number = 1;
SaveHeader current_save_header{};

namespace {

using namespace vlm2::platform;

// Serves both the file names and the search pattern of the listing, so a program finds just the
// saves that carry its own edition letter.
std::string prefix() { return std::string("vlm") + EDITION_LETTER; }

const char* extension_of(SlotFile file) {
    switch (file) {
        case SlotFile::PlayerHistory:
            return "phs";
        case SlotFile::TeamHistory:
            return "ths";
        case SlotFile::SavedGame:
            return "sve";
        case SlotFile::Matches:
            return "mch";
    }
    // Reached only by a value outside the enum, as the four cases above return.
    return "sve";
}

// Names read from a file end inside their fields.
void bound_names(SaveHeader& h) {
    // A damaged or foreign file may fill a name field with no NUL in it, and text read from the
    // field would then run on into the next one. Overwriting the last byte leaves at most 15
    // characters of game name and 19 of team name.
    h.game_name[SAVE_GAME_NAME_BYTES - 1] = '\0';
    h.team_name[SAVE_TEAM_NAME_BYTES - 1] = '\0';
}

// The players start at byte 48, straight after the header, and the blocks follow the last player
// with no gap. Saving, checking and loading all work from these two offsets, so a change to either
// changes the file format.
constexpr std::size_t PLAYERS_AT = sizeof(SaveHeader);
constexpr std::size_t BLOCKS_AT = PLAYERS_AT + std::size_t{PLAYERS} * sizeof(Player);

// Where a block starts in the file.
std::size_t block_offset(int entry) {
    // Adds up the sizes of the blocks that come before the wanted one, so the first block of the
    // table lies at BLOCKS_AT itself. An entry number the table does not hold yields the offset
    // just past the last block, which is where the trailer starts.
    std::size_t at = BLOCKS_AT;
    for (const SaveBlock& b : save_blocks()) {
        if (b.entry == entry) return at;
        at += b.bytes();
    }
    return at;
}

// Does no bounds check of its own: the caller must have compared the file's length with
// saved_game_bytes() first.
int32_t int32_at(std::span<const std::byte> file, std::size_t at) {
    return static_cast<int32_t>(le32(file.data() + at));
}

// Entries the checks below read (the table is the same in every edition).
constexpr int BLOCK_MANAGER_COUNT = 0;
constexpr int BLOCK_CURRENT_MANAGER = 1;
// Each manager has a block of his own and they follow one another, so manager m is entry 2 + m:
// manager 0 is entry 2, manager 1 is entry 3.
constexpr int BLOCK_FIRST_MANAGER_SLOT = 2;
constexpr int BLOCK_CLUBS = 10;
constexpr int BLOCK_TRANSFER_LIST = 49;
constexpr int BLOCK_LOAN_LIST = 184;
constexpr int BLOCK_TRANSFER_LIST_COUNT = 50;
constexpr int BLOCK_MATCH_DAY_COUNT = 153;
constexpr int BLOCK_LOAN_LIST_COUNT = 185;
constexpr int BLOCK_TRANSFER_NEWS_COUNT = 190;

// A view and not a copy, so whatever text is passed to refuse must outlive it. String literals do,
// and so do the fault names that the field checks return.
std::string_view refusal;

// Returns the 0 of a failed load, so that a caller can note the reason and leave in one statement.
int refuse(std::string_view why) {
    refusal = why;
    return 0;
}

// Everything a load replaces, to put back when the loaded tables fail their
// field checks.
struct LoadedWorldBackup {
    std::vector<std::byte> blocks;
    std::vector<Player> players;
    // Kept whole beside the blocks, which hold the draws only in pieces and with their counters in
    // another form.
    decltype(play_offs) play_off_draws;
    SaveHeader header;
};

void back_up_world(LoadedWorldBackup& b) {
    // Has to run before the blocks are copied out, or the converted values in the backup would be
    // those of an earlier save or load.
    gather_save_block_values();
    b.blocks.resize(save_blocks_bytes());
    copy_blocks_out(b.blocks);
    const std::span<Player> table = players();
    b.players.assign(table.begin(), table.end());
    b.play_off_draws = play_offs;
    b.header = current_save_header;
}

void restore_world(const LoadedWorldBackup& b) {
    copy_blocks_in(b.blocks);
    // The reverse of the backup's order: the block pieces must hold the old bytes before they are
    // spread over the live values. The whole play-off draws follow last, so they overrule what the
    // spreading wrote into them.
    scatter_save_block_values();
    play_offs = b.play_off_draws;
    const std::span<Player> table = players();
    if (table.size() == b.players.size()) std::copy(b.players.begin(), b.players.end(), table.begin());
    current_save_header = b.header;
}

}  // namespace

std::size_t save_stamp_offset() {
    // The stamp sits in the transfer list block, right behind the PLAYER_LIST_CAPACITY player
    // numbers of four bytes each. It therefore takes up none of the places that the list itself
    // can fill.
    return block_offset(BLOCK_TRANSFER_LIST) + std::size_t{PLAYER_LIST_CAPACITY} * sizeof(int32_t);
}

SaveStamp saved_game_stamp(std::span<const uint8_t> sve) {
    if (sve.size() != saved_game_bytes()) return NO_SAVE_STAMP;
    SaveStamp stamp = 0;
    // The stamp is stored with its lowest byte first, so the loop starts at the highest: the bytes
    // 34 12 followed by six zeros give 0x1234. The length test above keeps these reads inside the
    // file.
    for (int i = 7; i >= 0; --i) stamp = stamp << 8 | sve[save_stamp_offset() + static_cast<std::size_t>(i)];
    return stamp;
}

std::string_view last_load_refusal() { return refusal; }

std::string slot_file_name(SlotFile file, int slot) { return make_user_file_name(prefix(), slot, extension_of(file)); }

std::string slot_file_name(SlotFile file) { return slot_file_name(file, current_save_number()); }

std::size_t saved_game_bytes() { return BLOCKS_AT + save_blocks_bytes() + sizeof(SAVE_TRAILER); }

void list_saved_games() {
    save_directory_count = 0;
    UserFileNumbers numbers;
    const std::string pattern = prefix() + "*.sve";
    DosFindData found{};
    for (int rc = dos_find_first(pattern, 0, found); rc == DOS_OK; rc = dos_find_next(found)) {
        const std::string name(found.name, strnlen(found.name, sizeof found.name));
        // The star in the pattern matches any run of characters, so the exact shape of the name is
        // tested before its number is taken.
        if (!is_user_file_name(name, prefix(), "sve")) continue;
        const int number = user_file_number_of_name(name);
        if (number == NO_USER_FILE_NUMBER) continue;
        const int handle = dos_open(name, DOS_READ);
        if (handle < 0) continue;
        SaveHeader header{};
        const bool whole = dos_read(handle, &header, sizeof header) == static_cast<int32_t>(sizeof header);
        dos_close(handle);
        pointer_upkeep_seam->keep_alive();
        if (!whole) continue;
        numbers.note(number);
        if (save_directory_count >= SAVE_DIRECTORY_ENTRIES) continue;
        bound_names(header);
        header.slot = number;  // the number in the file name, whatever the header says
        save_directory[static_cast<std::size_t>(save_directory_count++)] = header;
    }
    next_save_number = numbers.next_free(0);
}

int set_save_slot_names() {
    bound_names(current_save_header);
    // Only the counted entries are searched. A new listing resets the count but does not clear the
    // array, so entries of an earlier, longer listing can still lie behind it.
    const std::span<const SaveHeader> listed(save_directory.data(), static_cast<std::size_t>(save_directory_count));
    const int found = find_listed_number(
        listed, text_of(current_save_header.game_name), [](const SaveHeader& h) { return text_of(h.game_name); },
        [](const SaveHeader& h) { return h.slot; });
    if (found != NO_USER_FILE_NUMBER) {
        current_save_header.slot = found;
        return 1;
    }
    // This may be -1 when no number is free; save_game, load_game and delete_save_slot each turn
    // such a slot away by their range test.
    current_save_header.slot = next_save_number;
    return 0;
}

int save_game() {
    set_busy_pointer(true);
    // Every failing way out goes through here, so that the busy pointer is switched off before the
    // message appears.
    auto fail = [](std::string_view text = SAVE_FAILED_TEXT) {
        set_busy_pointer(false);
        show_user_message(text);
        return 0;
    };
    const int slot = current_save_number();
    const std::span<Player> table = players();
    // The block offsets assume exactly PLAYERS records, so a player table that is not allocated or
    // has another size cannot be written.
    if (slot < 0 || slot >= USER_FILE_NUMBERS || table.size() != static_cast<std::size_t>(PLAYERS)) return fail();

    ProgressBox box;
    box.open("Saving", SAVE_FILE_SHARE, 0);  // empty while the .sve is written
    bound_names(current_save_header);
    // Must come before copy_blocks_out, which reads the pieces this call fills.
    gather_save_block_values();
    std::vector<uint8_t> file(saved_game_bytes());
    std::memcpy(file.data(), &current_save_header, sizeof current_save_header);
    std::memcpy(file.data() + PLAYERS_AT, table.data(), table.size_bytes());
    pointer_upkeep_seam->keep_alive();
    copy_blocks_out(std::as_writable_bytes(std::span<uint8_t>(file)).subspan(BLOCKS_AT, save_blocks_bytes()));
    const uint32_t trailer = SAVE_TRAILER;
    std::memcpy(file.data() + file.size() - sizeof trailer, &trailer, sizeof trailer);
    pointer_upkeep_seam->keep_alive();
    // The .sve and the three slot copies are written as one unit, bound by
    // their common stamp.
    switch (write_save_unit(file, save_stamp_offset())) {
        case SAVE_UNIT_SAVED:
            break;
        // In this case and the next the slot no longer holds just the old game, so the default
        // text, which promises an unchanged save, would be untrue.
        case SAVE_UNIT_UNCONFIRMED:
            return fail(SAVE_UNCONFIRMED_TEXT);
        case SAVE_UNIT_UNFINISHED:
            return fail(SAVE_UNFINISHED_TEXT);
        default:
            return fail();
    }
    set_busy_pointer(false);
    return 1;
}

bool check_saved_game_bytes(std::span<const std::byte> file) {
    if (file.size() != saved_game_bytes()) return false;
    uint32_t trailer = 0;
    std::memcpy(&trailer, file.data() + file.size() - sizeof trailer, sizeof trailer);
    if (trailer != SAVE_TRAILER) return false;
    SaveHeader h{};
    std::memcpy(&h, file.data(), sizeof h);
    if (h.slot < 0 || h.slot >= USER_FILE_NUMBERS) return false;
    // The header has no previous day and no count of league days, so -1 and 0, which both pass,
    // stand in for them and just season and day are judged.
    if (!calendar_fault(h.season, h.day, -1, 0).empty()) return false;
    // The counts the game indexes its tables with.
    const int32_t managers = int32_at(file, block_offset(BLOCK_MANAGER_COUNT));
    const int32_t current = int32_at(file, block_offset(BLOCK_CURRENT_MANAGER));
    // The current manager is held against the count in the file and not against MANAGER_SLOTS:
    // with two managers, 0 and 1 pass and 2 is refused.
    if (managers < 1 || managers > MANAGER_SLOTS || current < 0 || current >= managers) return false;
    const int32_t listed = int32_at(file, block_offset(BLOCK_TRANSFER_LIST_COUNT));
    const int32_t loaned = int32_at(file, block_offset(BLOCK_LOAN_LIST_COUNT));
    if (listed < 0 || listed > PLAYER_LIST_CAPACITY || loaned < 0 || loaned > PLAYER_LIST_CAPACITY) return false;
    const int32_t news = int32_at(file, block_offset(BLOCK_TRANSFER_NEWS_COUNT));
    if (news < 0 || news > TRANSFER_NEWS_CAPACITY) return false;
    const int32_t match_days = int32_at(file, block_offset(BLOCK_MATCH_DAY_COUNT));
    if (match_days < 0 || match_days > DAY_TYPE_ENTRIES) return false;
    // Each manager's club, and the squads and lists that index the players.
    for (int m = 0; m < managers; ++m) {
        const int32_t club = int32_at(file, block_offset(BLOCK_FIRST_MANAGER_SLOT + m) + offsetof(ManagerSlot, club));
        if (club < 0 || club >= LEAGUE_CLUBS) return false;
    }
    const std::size_t clubs_at = block_offset(BLOCK_CLUBS);
    for (int c = 0; c < ALL_CLUBS; ++c) {
        Club club;
        // Copied into a local record because the bytes in the file need not be aligned for a Club.
        // Its squad size is tested before it is used to walk the squad array.
        std::memcpy(static_cast<void*>(&club), file.data() + clubs_at + std::size_t(c) * sizeof(Club), sizeof club);
        if (club.squad_size > SQUAD_MAX) return false;
        for (int i = 0; i < club.squad_size; ++i)
            if (club.squad[i] < 0 || club.squad[i] >= PLAYERS) return false;
    }
    for (auto [entry, count] : {std::pair{BLOCK_TRANSFER_LIST, listed}, std::pair{BLOCK_LOAN_LIST, loaned}})
        for (int32_t i = 0; i < count; ++i) {
            const int32_t player = int32_at(file, block_offset(entry) + std::size_t(i) * 4);
            if (player < 0 || player >= PLAYERS) return false;
        }
    return true;
}

int load_game() {
    refusal = {};
    const int slot = current_save_number();
    if (slot < 0 || slot >= USER_FILE_NUMBERS) return refuse("slot number");
    // Comes before any file is read: a save that stopped halfway through its swap is completed
    // first, so that the .sve and its copies belong together.
    finish_interrupted_save();
    std::vector<uint8_t> file;
    // The limit is one byte above the right length, so a longer file can be told from one that
    // fits exactly.
    if (!read_whole_file(slot_file_name(SlotFile::SavedGame), file, saved_game_bytes() + 1))
        return refuse("no saved game");
    ProgressBox box;
    box.open("Loading", SAVE_FILE_SHARE, 0);  // empty while the .sve is read
    const std::span<const std::byte> bytes = std::as_bytes(std::span<const uint8_t>(file));
    if (!check_saved_game_bytes(bytes)) return refuse("structure");
    // The four files must be one save: the same stamp in each, and the
    // stamp the hash of what they hold. Files of an older save carry none.
    std::array<std::vector<uint8_t>, 3> copies;
    std::array<SaveStamp, 3> copy_stamps{};
    if (read_slot_copies(copies, copy_stamps) != SLOT_COPY_OK) return refuse("slot copies");
    return take_in_saved_game(file, copies, copy_stamps, slot);
}

int take_in_saved_game(std::span<const uint8_t> file, const std::array<std::vector<uint8_t>, 3>& copies,
                       const std::array<SaveStamp, 3>& copy_stamps, int slot) {
    refusal = {};
    const std::span<const std::byte> bytes = std::as_bytes(file);
    const SaveStamp stamp = saved_game_stamp(file);
    // All three copies must carry the stamp of the .sve. A slot without stamps has NO_SAVE_STAMP
    // in all four files, so it passes here and skips the hash test below.
    for (SaveStamp s : copy_stamps)
        if (s != stamp) return refuse("mixed slot");
    if (stamp != NO_SAVE_STAMP && !save_stamp_holds(file, save_stamp_offset(), copies, stamp)) return refuse("stamp");
    pointer_upkeep_seam->keep_alive();
    // The copy further down takes as many bytes from the file as the table is long, which is why
    // the size is confirmed once the table has been allocated.
    allocate_player_table();
    const std::span<Player> table = players();
    if (table.size() != static_cast<std::size_t>(PLAYERS)) return refuse("player table");

    // The tables are taken in and checked field by field; a world that fails
    // is put back as it was. The backup keeps its room from one load to the
    // next (a load is never nested in another).
    static LoadedWorldBackup backup;
    back_up_world(backup);
    std::memcpy(&current_save_header, file.data(), sizeof current_save_header);
    bound_names(current_save_header);
    // The slot that was asked for wins over the number stored in the header, so a renamed file is
    // later saved back under its new name.
    current_save_header.slot = slot;
    std::memcpy(static_cast<void*>(table.data()), file.data() + PLAYERS_AT, table.size_bytes());
    copy_blocks_in(bytes.subspan(BLOCKS_AT, save_blocks_bytes()));
    // Has to precede live_world_fault, which judges the live values and not the block pieces.
    scatter_save_block_values();
    if (const std::string_view fault = live_world_fault(); !fault.empty()) {
        restore_world(backup);
        return refuse(fault);
    }
    // A game saved before the grounds were drawn from their tile maps: each
    // manager's ground built from his club's layout, once (saved again, it
    // stands on the plan).
    for (int m = 0; m < manager_count; ++m) {
        // Hides the slot number parameter of the same name inside this loop. Both indices are in
        // range by now, as live_world_fault has checked manager_count and each manager's club.
        ManagerSlot& slot = manager_slots[static_cast<std::size_t>(m)];
        rebuild_ground_off_plan(slot, clubs[static_cast<std::size_t>(slot.club)].stadium_layout);
    }
    return 1;
}

int delete_save_slot() {
    if (current_save_number() < 0 || current_save_number() >= USER_FILE_NUMBERS) return 0;
    int removed = 0;
    // The .sve goes last because the listing looks for that file alone: a deletion cut short
    // before it leaves the slot listed, and it can be deleted again.
    for (SlotFile f : {SlotFile::PlayerHistory, SlotFile::TeamHistory, SlotFile::Matches, SlotFile::SavedGame}) {
        const std::string name = slot_file_name(f);
        if (dos_delete(name)) ++removed;
        // Not counted, so the result stays between 0 and 4.
        dos_delete(replacement_name_of(name));  // what an interrupted save may have left
    }
    return removed;
}

void reset_saved_games() {
    save_directory = {};
    save_directory_count = 0;
    next_save_number = 1;
    current_save_header = {};
    reset_saved_values();
}

}  // namespace vlm2
