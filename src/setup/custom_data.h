// Custom data sets: the names, ages, skills, characters and nationalities the
// first manager edits before a new game, kept as named sets
// ("vlmX0000.usr", X the edition letter, the four digits the set's number)
// and loaded back over the live club and player tables.
//
// A `CustomDataFile` is a 20-byte header (the set's name and number), then
// 45 bytes of every player of the edition in table order and 59 bytes of
// every league club: 209,246 bytes in the English edition, 189,122 in the
// French, 204,392 in the German. The file's size alone tells the editions
// apart.
//
// A set is outside input: a load reads the whole file, checks every field
// it would take in, and only then patches the live records. A refused set
// leaves the world as it was, byte for byte. A save is written under a
// temporary name that replaces the old file once every byte is written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/packed.h"
#include "editions/edition.h"

namespace vlm2 {

inline constexpr int CUSTOM_DATA_ENTRIES = 100;
inline constexpr int CUSTOM_SET_NAME_BYTES = 16;
// The built-in set of the edition's data files: entry 0 of the list.
inline constexpr int DEFAULT_CUSTOM_NUMBER = -1;
inline constexpr std::string_view DEFAULT_CUSTOM_NAME = "Default";

// The ages a loaded set's players may have: the data files' youngest is 16,
// and a player of 40 retires at the season's end. Wider than the editor's
// 18..40 on purpose: a set keeps the data files' players of 16 and 17 whom
// nobody edited, and whatever the editor makes lies inside it.
inline constexpr int CUSTOM_AGE_LOWEST = 16;
inline constexpr int CUSTOM_AGE_HIGHEST = 40;

// The character texts, by the player's character value.
inline constexpr int CHARACTER_TEXTS_COUNT = 40;
inline constexpr std::array<std::string_view, CHARACTER_TEXTS_COUNT> CHARACTER_TEXTS = {
    "Passive",
    "Docile",
    "Mild",
    "Easy Going",
    "Self Controlled",
    "Reserved",
    "Aggressive",
    "Strong Willed",
    "Hostile",
    "Offensive",
    "Easily Led",
    "Submissive",
    "Amenable",
    "Responsive",
    "Outspoken",
    "Forthright",
    "Commanding",
    "Imposing",
    "Inspirational",
    "Good Motivator",
    "Disruptive",
    "Bad Influence",
    "Loner",
    "Private",
    "Prefers Anonymity",
    "Indifferent To The Team",
    "Committed",
    "Versatile",
    "Great Team Player",
    "Would Fit In Any Team",
    "Lazy",
    "Idle",
    "Inconsistant",
    "Unreliable",
    "Reliable",
    "Steady Worker",
    "Energetic",
    "Determined",
    "Highly Motivated",
    "Very Determined",
};

#pragma pack(push, 1)
struct CustomDataHeader {
    char name[CUSTOM_SET_NAME_BYTES];  // NUL-terminated
    int32_t number;                    // 0..9999; -1 for the built-in set
};

// A player's fields as a set keeps them (offsets of the player record in
// the comments).
struct CustomDataPlayer {
    char first_name[14];  // 0
    char surname[14];     // 14
    uint8_t age;          // 28
    int16_t club;         // 32: club index + 1
    int16_t loan_owner;   // 34
    uint8_t skills[10];   // 123..132, fitness among them
    uint8_t character;    // 133
    uint8_t nationality;  // 29
};

// A league club's names.
struct CustomDataClub {
    char manager_name[20];  // 20
    char name[20];          // 0
    char ground_name[19];   // 60
};

struct CustomDataFile {
    CustomDataHeader header;
    std::array<CustomDataPlayer, PLAYERS> players;
    std::array<CustomDataClub, LEAGUE_CLUBS> clubs;
};
#pragma pack(pop)
static_assert(sizeof(CustomDataHeader) == 20);
static_assert(sizeof(CustomDataPlayer) == 45);
static_assert(sizeof(CustomDataClub) == 59);
VLM2_CHECK_OFFSET(CustomDataPlayer, club, 29);
VLM2_CHECK_OFFSET(CustomDataPlayer, skills, 33);
inline constexpr std::size_t CUSTOM_DATA_FILE_BYTES = sizeof(CustomDataFile);
static_assert(EDITION.id != EditionId::English || CUSTOM_DATA_FILE_BYTES == 209'246);
static_assert(EDITION.id != EditionId::French || CUSTOM_DATA_FILE_BYTES == 189'122);
static_assert(EDITION.id != EditionId::German || CUSTOM_DATA_FILE_BYTES == 204'392);

// The sets of the current directory as the last listing found them: entry 0
// the built-in "Default", then a copy of each set file's header with its
// number taken from the file name.
extern std::array<CustomDataHeader, CUSTOM_DATA_ENTRIES> custom_data_list;
extern int32_t custom_data_count;
// The number a new set gets, from the last listing; -1 when every number is
// taken.
extern int32_t next_custom_number;
// The header a save writes and a load reads; its number names the file.
extern CustomDataHeader current_custom_header;

// The current set's file name: "vlmX" + the header's number in four digits
// + ".usr".
std::string custom_data_file_name();
std::string custom_data_file_name(int number);

// Rebuilds the list and the next number from the current directory's set
// files. A name whose four digits are not digits, or a file shorter than a
// header, is passed over; past 100 entries the files still count for the
// next number. Names are bounded to their 16 bytes.
void list_custom_data();

// Picks the number for the name in `current_custom_header`: a listed set's
// of that name (without regard to letter case; returns 1), else the next
// free one (returns 0). The built-in set has no file and is never found.
int set_custom_slot_name();

// Results of a save or load.
enum CustomDataResult : int {
    CUSTOM_DATA_OK = 1,
    CUSTOM_DATA_FILE_FAILED = 0,  // the file could not be created, written or read
    CUSTOM_DATA_REFUSED = -1,     // the file is not a sound set of this edition
};

// Writes the current set from the live tables. CUSTOM_DATA_OK, or
// CUSTOM_DATA_FILE_FAILED with any earlier file of the number left whole.
int save_custom_data();
// Reads the current set and patches the live records (names, ages, skills,
// characters, nationalities; the club and loan-owner fields and every squad
// stay as they are). CUSTOM_DATA_OK; CUSTOM_DATA_FILE_FAILED or
// CUSTOM_DATA_REFUSED with the world untouched.
int load_custom_data();
// Removes the current set's file; true when it was there.
bool delete_custom_data();

// A set of the live tables under `header`.
std::unique_ptr<CustomDataFile> gather_custom_data(const CustomDataHeader& header);
// Checks a whole file's bytes and, when sound, takes them into the live
// records. CUSTOM_DATA_OK or CUSTOM_DATA_REFUSED (`last_custom_data_refusal`
// says why; the world untouched).
int take_in_custom_data(std::span<const uint8_t> bytes);
std::string_view last_custom_data_refusal();

// Clears the list, the header and the refusal (the world reset).
void reset_custom_data();

}  // namespace vlm2
