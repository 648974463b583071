// The rules every invented name of the world's data keeps: it reads as a
// name a person could say (no run of four consonants, no syllable said twice,
// no letter three times over), it uses only letters the game's fonts draw,
// and German names spell their umlauts one way (the code page's letters,
// never "ae", "oe", "ue"). No person bears the name of a well-known real
// one, however it is accented. Names are in the game's 8-bit code page.
#pragma once

#include <string>
#include <string_view>

namespace vlm2::datakit {

// Why `name` breaks a rule of pronunciation, or "" when it keeps them all.
// Words are taken apart at spaces, hyphens, full stops and apostrophes.
std::string pronunciation_fault(std::string_view name);

// Why `name` is no proper German spelling ("ae", "oe" or "ue" standing for
// an umlaut), or "". A first name's ending "-ael", "-uel", "-oel" (Michael,
// Manuel) and the "e" after a diphthong (Bauer, Feuer) are no umlauts.
std::string german_spelling_fault(std::string_view name);

// A name as the rules compare names: lower case, every accented letter of
// the code page as its plain letter ("\x81" u, "\x94" o), the sharp s as
// "ss" and a hyphen as a blank, so that "M\x81ller" and "Muller" are one name.
std::string folded_name(std::string_view name);

// Why the full name `name` ("First Last") may not be given to anyone, or "":
// it is, accents folded, the name of a well-known real footballer or
// manager, and the world's people are all invented.
std::string known_person_fault(std::string_view name);

// Whether every byte of `text` is printable ASCII or one of the code page's
// accented letters the game's fonts hold.
bool drawable_text(std::string_view text);

// UTF-8 for a terminal from the game's code page.
std::string game_text_to_utf8(std::string_view text);

// The game's code page from UTF-8; "" when a character has no letter there.
std::string utf8_to_game_text(std::string_view utf8);

}  // namespace vlm2::datakit
