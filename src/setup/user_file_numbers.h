// The numbering shared by every kind of file the user saves (tactics files,
// saved games, custom data sets): a name of four prefix letters, four decimal
// digits and an extension ("vlme0035.for"). The digits are the file's number.
// A new name takes the highest number listed + 1 (10000 becomes 0, then the
// kind's lowest number); a name already listed reuses its number once the
// user has agreed to "Replace this file?".
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/fixed_text.h"

namespace vlm2 {

inline constexpr int USER_FILE_NUMBERS = 10000;  // numbers 0..9999
inline constexpr int USER_FILE_PREFIX_LENGTH = 4;
inline constexpr int USER_FILE_DIGITS = 4;
inline constexpr int NO_USER_FILE_NUMBER = -1;

// The number in a file name: the four characters after the four-letter
// prefix, read as decimal digits. NO_USER_FILE_NUMBER when the name is too
// short to hold them or they are not all digits.
int user_file_number_of_name(std::string_view file_name);

// True when `file_name` is prefix + four digits + "." + extension, compared
// without regard to letter case: the only names a number can address.
bool is_user_file_name(std::string_view file_name, std::string_view prefix, std::string_view extension);

// "prefix" + the number right-aligned and zero-padded to four digits + "." +
// extension.
std::string make_user_file_name(std::string_view prefix, int number, std::string_view extension);

// The numbers of one kind's files as a listing finds them, and the next free
// number that follows from them.
class UserFileNumbers {
public:
    void clear();
    // Notes a listed file's number (numbers outside 0..9999 are ignored).
    void note(int number);
    bool is_used(int number) const;
    int highest() const { return highest_; }

    // The highest listed number + 1; 10000 becomes 0; raised to `lowest`.
    // Past the wrap that number may belong to a file already: the next
    // unused number from there on is taken instead, so a new name never
    // lands on another file. NO_USER_FILE_NUMBER when every number from
    // `lowest` to 9999 is in use.
    int next_free(int lowest) const;

private:
    std::bitset<USER_FILE_NUMBERS> used_;
    int highest_ = 0;
};

// The number of the first entry whose name equals `name` without regard to
// letter case, or NO_USER_FILE_NUMBER. `name_of(entry)` gives an entry's name
// and `number_of(entry)` its number.
template <class Entry, class NameOf, class NumberOf>
int find_listed_number(std::span<const Entry> entries, std::string_view name, NameOf name_of, NumberOf number_of) {
    for (const Entry& e : entries)
        if (same_text_ignoring_case(name_of(e), name)) return number_of(e);
    return NO_USER_FILE_NUMBER;
}

}  // namespace vlm2
