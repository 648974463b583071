// The numbering shared by every kind of user file.
#include "setup/user_file_numbers.h"

#include <cstdio>

namespace vlm2 {

// Turns file names into numbers and back, and finds the number for a new file. A listing checks
// each name, reads its digits and notes the number; next_free then works from the noted set and
// its highest member. Names that are too short or hold a non-digit give NO_USER_FILE_NUMBER.
int user_file_number_of_name(std::string_view file_name) {
    if (file_name.size() < USER_FILE_PREFIX_LENGTH + USER_FILE_DIGITS) return NO_USER_FILE_NUMBER;
    int number = 0;
    for (int i = 0; i < USER_FILE_DIGITS; ++i) {
        const char c = file_name[USER_FILE_PREFIX_LENGTH + i];
        if (c < '0' || c > '9') return NO_USER_FILE_NUMBER;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool is_user_file_name(std::string_view file_name, std::string_view prefix, std::string_view extension) {
    const std::size_t stem = USER_FILE_PREFIX_LENGTH + USER_FILE_DIGITS;
    if (prefix.size() != USER_FILE_PREFIX_LENGTH) return false;
    // The exact length, 12 for "vlme0035.for", also keeps the indexing and substr calls below in
    // range.
    if (file_name.size() != stem + 1 + extension.size()) return false;
    if (!same_text_ignoring_case(file_name.substr(0, USER_FILE_PREFIX_LENGTH), prefix)) return false;
    if (user_file_number_of_name(file_name) == NO_USER_FILE_NUMBER) return false;
    if (file_name[stem] != '.') return false;
    return same_text_ignoring_case(file_name.substr(stem + 1), extension);
}

std::string make_user_file_name(std::string_view prefix, int number, std::string_view extension) {
    char digits[8];
    // Negative numbers become 0 and 10000 wraps to 0, so there are exactly four digits.
    std::snprintf(digits, sizeof digits, "%04d", number < 0 ? 0 : number % USER_FILE_NUMBERS);
    std::string name(prefix);
    name += digits;
    name += '.';
    name += extension;
    return name;
}

void UserFileNumbers::clear() {
    used_.reset();
    highest_ = 0;
}

void UserFileNumbers::note(int number) {
    if (number < 0 || number >= USER_FILE_NUMBERS) return;
    used_.set(static_cast<std::size_t>(number));
    if (number > highest_) highest_ = number;
}

bool UserFileNumbers::is_used(int number) const {
    return number >= 0 && number < USER_FILE_NUMBERS && used_.test(static_cast<std::size_t>(number));
}

int UserFileNumbers::next_free(int lowest) const {
    if (lowest < 0) lowest = 0;
    if (lowest >= USER_FILE_NUMBERS) return NO_USER_FILE_NUMBER;
    int next = highest_ + 1;
    if (next >= USER_FILE_NUMBERS) next = 0;
    // With lowest 20, a highest number of 9999 goes to 0 and then to 20.
    if (next < lowest) next = lowest;
    // Below the highest listed number only after the wrap: look for a gap.
    for (int tried = 0; tried < USER_FILE_NUMBERS - lowest; ++tried) {
        if (!is_used(next)) return next;
        if (++next >= USER_FILE_NUMBERS) next = lowest;
    }
    return NO_USER_FILE_NUMBER;
}

}  // namespace vlm2
