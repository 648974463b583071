// Reading the authored message source of data/text/messages and laying out
// the message file game.txt from it.
//
// A source file holds entries. An entry starts with a header line
//     @NUMBER[/EDITIONS] ARGS : when the message is shown
// where EDITIONS are edition letters (e, f, g; all editions when absent) and
// ARGS the argument codes the caller passes in order ("t n", or "-" for none).
// The text follows on the next lines up to the next header; its lines are
// joined with line breaks, blank lines at either end are dropped. Lines that
// start with '#' are comments everywhere.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vlm2::datakit {

struct MessageEntry {
    int number = 0;
    std::string editions;   // empty: every edition
    std::string arguments;  // codes passed, one letter each ("tn"), empty for none
    std::string text;       // raw text, line breaks as byte 10, no NUL
    std::string where;      // file:line of the header, for error messages
};

// The codes of game.txt that take an argument, in the order they appear in
// the text (lower-cased); codes that take none (^- ^y and unknown letters) are
// left out.
std::string argument_codes_of(const std::string& text);

// True when code a (used by the text) can print an argument the caller passes
// for code b: the same letter, or another view of the same kind of value (a
// club's name, ground or manager; a player's full name or surname; a plain
// or ordinal number; a division with or without its article).
bool codes_compatible(char used, char passed);

// Parses one source file; appends entries, and problems to errors.
void parse_message_source(const std::string& content, const std::string& file_name, std::vector<MessageEntry>& entries,
                          std::vector<std::string>& errors);

// Checks the entries meant for one edition (no number twice, the text's codes
// fit the declared arguments, no byte outside printable ASCII and line
// breaks, raw text with its NUL at most 1,000 bytes) and returns them by number.
std::map<int, const MessageEntry*> select_edition(const std::vector<MessageEntry>& entries, char edition,
                                                  std::vector<std::string>& errors);

// game.txt: the int32 little-endian offset table (one entry more than the
// highest number), then every text with its NUL; numbers without an entry
// get an empty text.
std::vector<uint8_t> lay_out_game_text(const std::map<int, const MessageEntry*>& messages);

}  // namespace vlm2::datakit
