// The pronunciation and spelling rules of the world's invented names.
#include "name_rules.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace vlm2::datakit {

namespace {

// The accented letters of the code page the fonts draw, with their UTF-8
// spelling and whether each is a vowel.
struct Accented {
    // The letter's byte in the game's code page, the key that accented() searches by.
    unsigned char code;
    // Two bytes in each entry; utf8_to_game_text compares and skips exactly two, so a letter with
    // a longer spelling needs a change there.
    const char* utf8;
    bool vowel;
    char plain;  // the unaccented lower-case letter, for comparing syllables
};
// The size must equal the number of entries. A spare slot would be filled with zeros, and its null
// `utf8` would be read by the conversions below.
constexpr std::array<Accented, 26> ACCENTED{{
    {0x80, "\xC3\x87", false, 'c'}, {0x81, "\xC3\xBC", true, 'u'},  {0x82, "\xC3\xA9", true, 'e'},
    {0x83, "\xC3\xA2", true, 'a'},  {0x84, "\xC3\xA4", true, 'a'},  {0x85, "\xC3\xA0", true, 'a'},
    {0x87, "\xC3\xA7", false, 'c'}, {0x88, "\xC3\xAA", true, 'e'},  {0x89, "\xC3\xAB", true, 'e'},
    {0x8A, "\xC3\xA8", true, 'e'},  {0x8B, "\xC3\xAF", true, 'i'},  {0x8C, "\xC3\xAE", true, 'i'},
    {0x8D, "\xC3\xAC", true, 'i'},  {0x8E, "\xC3\x84", true, 'a'},  {0x93, "\xC3\xB4", true, 'o'},
    {0x94, "\xC3\xB6", true, 'o'},  {0x95, "\xC3\xB2", true, 'o'},  {0x96, "\xC3\xBB", true, 'u'},
    {0x97, "\xC3\xB9", true, 'u'},  {0x99, "\xC3\x96", true, 'o'},  {0x9A, "\xC3\x9C", true, 'u'},
    {0xA0, "\xC3\xA1", true, 'a'},  {0xA1, "\xC3\xAD", true, 'i'},  {0xA2, "\xC3\xB3", true, 'o'},
    {0xA3, "\xC3\xBA", true, 'u'},  {0xE1, "\xC3\x9F", false, 's'},
}};

// Gives a pointer into the fixed table, or null for bytes not in it, plain ASCII included, so
// callers also use it as a yes or no test.
const Accented* accented(unsigned char c) {
    for (const Accented& a : ACCENTED)
        if (a.code == c) return &a;
    return nullptr;
}

// The parameter is unsigned because std::isalpha is undefined for negative values, which code page
// bytes become in a signed char.
bool is_letter(unsigned char c) { return std::isalpha(c) || accented(c); }

bool is_vowel(unsigned char c) {
    // The table decides for accented letters, since the ASCII comparison below would take each of
    // them for a consonant.
    if (const Accented* a = accented(c)) return a->vowel;
    const char l = static_cast<char>(std::tolower(c));
    // "y" counts as a vowel, so it ends a run of consonants and lengthens a run of vowels.
    return l == 'a' || l == 'e' || l == 'i' || l == 'o' || l == 'u' || l == 'y';
}

// The letter as plain lower case ASCII, accents dropped: "Mühl" and "Muhl"
// say the same syllable twice over.
char plain(unsigned char c) {
    if (const Accented* a = accented(c)) return a->plain;
    return static_cast<char>(std::tolower(c));
}

// Consonant letters written together for one sound count once.
std::size_t digraph_length(const std::string& w, std::size_t i) {
    // No entry is the beginning of another, so their order does not matter; a new one that breaks
    // this must stand with the longer first. In "qu" the "u" is swallowed with the "q" and does
    // not end a consonant run. Near the end of the word compare() sees only the letters left and
    // simply fails to match.
    for (const char* d : {"sch", "tsch", "ch", "ck", "ph", "th", "sh", "gh", "qu"}) {
        const std::string_view dv(d);
        if (w.compare(i, dv.size(), dv) == 0) return dv.size();
    }
    return 1;
}

std::vector<std::string> words_of(std::string_view name) {
    // Starts with one empty word, so back() is valid from the first character on.
    std::vector<std::string> words(1);
    for (char c : name) {
        if (c == ' ' || c == '-' || c == '.' || c == '\'') {
            // A new word is opened only after a filled one, so neighbouring separators, as in "St.
            // Mary", leave no empty words between them.
            if (!words.back().empty()) words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    // Drops the word opened by a trailing separator. A name of separators alone ends up with no
    // words at all.
    if (words.back().empty()) words.pop_back();
    return words;
}

// Returns the first fault found, or "" for none. `low` is the word in lower case without accents,
// so "é" and "e" count as the same letter in the repeat tests.
std::string word_fault(const std::string& word) {
    std::string low;
    // plain() gives one byte for one byte, so an index into `low` is also good for `word`. The
    // sharp s becomes a single "s" here, unlike in folded_name.
    for (char c : word) low += plain(static_cast<unsigned char>(c));
    for (char c : word)
        if (!is_letter(static_cast<unsigned char>(c))) return "'" + word + "' holds a character that is no letter";
    // Consonant runs, a written cluster counted as one sound.
    int run = 0;
    for (std::size_t i = 0; i < low.size();) {
        if (is_vowel(static_cast<unsigned char>(word[i]))) {
            run = 0;
            ++i;
            continue;
        }
        const std::size_t n = digraph_length(low, i);
        // Counted by sounds: "Hirschberg" has r, sch, b and passes, while "Goldschmid" has l, d,
        // sch, m and is refused.
        if (++run >= 4) return "'" + word + "' has a run of four consonants";
        i += n;
    }
    int vowels = 0;
    for (char c : word) {
        // Each consonant sets the count back to zero, so the three vowels of "Beau" pass and a
        // fourth right after them would not.
        vowels = is_vowel(static_cast<unsigned char>(c)) ? vowels + 1 : 0;
        if (vowels >= 4) return "'" + word + "' has a run of four vowels";
    }
    for (std::size_t i = 2; i < low.size(); ++i)
        if (low[i] == low[i - 1] && low[i] == low[i - 2]) return "'" + word + "' has a letter three times over";
    // A syllable said twice: a piece of two or more letters right after
    // itself ("Villeville", "Kawakawa"), or one of three or more letters
    // anywhere twice ("Villeelle").
    for (std::size_t len = 2; 2 * len <= low.size(); ++len)
        for (std::size_t i = 0; i + 2 * len <= low.size(); ++i)
            if (low.compare(i, len, low, i + len, len) == 0) return "'" + word + "' says a syllable twice";
    // Three letters are enough to test, because a longer repeat contains a repeated three. The
    // search starts at i + 1 so that a piece does not find itself; in "Ellerell" the "ell" at 0 is
    // found again at 5.
    for (std::size_t i = 0; i + 3 <= low.size(); ++i)
        if (low.find(low.substr(i, 3), i + 1) != std::string::npos) return "'" + word + "' says a syllable twice";
    // One doubled letter twice over reads as a stutter ("Pellillon").
    for (std::size_t i = 0; i + 1 < low.size(); ++i)
        if (low[i] == low[i + 1] && low.find(low.substr(i, 2), i + 2) != std::string::npos)
            return "'" + word + "' doubles one letter twice";
    return "";
}

}  // namespace

std::string pronunciation_fault(std::string_view name) {
    if (name.empty()) return "an empty name";
    const std::vector<std::string> words = words_of(name);
    // Reached by a name such as "-", which is not empty but has no words.
    if (words.empty()) return "a name without letters";
    // Words are judged one by one, so a repeat across the hyphen, as in "Baden-Baden", is no
    // fault.
    for (const std::string& w : words)
        if (std::string fault = word_fault(w); !fault.empty()) return fault;
    return "";
}

std::string german_spelling_fault(std::string_view name) {
    for (const std::string& w : words_of(name)) {
        std::string low;
        // Lower case only, without plain(): a true umlaut must keep its own byte, or the test for
        // '\x84' below could not see it.
        for (char c : w) low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (std::size_t i = 0; i + 1 < low.size(); ++i) {
            // "Mueller" is caught at its "ue", since none of the exceptions below applies to it.
            const bool pair = low[i + 1] == 'e' && (low[i] == 'a' || low[i] == 'o' || low[i] == 'u');
            if (!pair) continue;
            if (i > 0 && low[i] == 'u' && low[i - 1] == 'q') continue;  // "que" is no umlaut
            // "Bauer", "Feuer": the "u" closes a diphthong "au", "eu", "\x84u".
            if (i > 0 && low[i] == 'u' && (low[i - 1] == 'a' || low[i - 1] == 'e' || low[i - 1] == '\x84')) continue;
            // Holds only when the pair and an "l" end the word: in "Michael" the "a" is at 4, and
            // 4 + 3 is the length of 7.
            if (i + 3 == low.size() && low[i + 2] == 'l') continue;  // Michael, Manuel, Noel
            return "'" + w + "' writes an umlaut as two letters";
        }
    }
    return "";
}

std::string folded_name(std::string_view name) {
    std::string out;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Must come before plain(), which would give one "s". The result can therefore be longer
        // than the name.
        if (c == 0xE1) {
            out += "ss";
        } else if (ch == '-') {
            out += ' ';
        } else {
            out += plain(c);
        }
    }
    return out;
}

namespace {

// Well-known real footballers and managers, written as `folded_name` folds
// them: no invented person may bear one of these names.
constexpr std::string_view KNOWN_PEOPLE[] = {
    "aime jacquet",
    "alain giresse",
    "alan hansen",
    "alan shearer",
    "andreas brehme",
    "andreas herzog",
    "andreas kopke",
    "andreas moller",
    "andy cole",
    "arsene wenger",
    "bernard lama",
    "berti vogts",
    "bixente lizarazu",
    "bobby charlton",
    "bobby moore",
    "bodo illgner",
    "brian laudrup",
    "bryan robson",
    "chris waddle",
    "christian karembeu",
    "christian worns",
    "christian ziege",
    "christoph daum",
    "david beckham",
    "david ginola",
    "david platt",
    "david seaman",
    "denis law",
    "dennis bergkamp",
    "didier deschamps",
    "diego maradona",
    "dieter eilts",
    "dietmar hamann",
    "dominique rocheteau",
    "emmanuel petit",
    "eric cantona",
    "fabien barthez",
    "felix magath",
    "franco baresi",
    "frank rijkaard",
    "franz beckenbauer",
    "fritz walter",
    "gareth southgate",
    "gary lineker",
    "gary neville",
    "geoff hurst",
    "george best",
    "george weah",
    "gerard houllier",
    "gerd muller",
    "gheorghe hagi",
    "gordon banks",
    "gordon strachan",
    "graeme souness",
    "guido buchwald",
    "gunter netzer",
    "hans krankl",
    "hans peter briegel",
    "harald schumacher",
    "helmut rahn",
    "herbert prohaska",
    "horst hrubesch",
    "hristo stoichkov",
    "ian rush",
    "ian wright",
    "jean tigana",
    "jean pierre papin",
    "jens nowotny",
    "jimmy greaves",
    "johan cruyff",
    "john barnes",
    "jupp heynckes",
    "jurgen klinsmann",
    "jurgen kohler",
    "just fontaine",
    "karl heinz riedle",
    "karl heinz rummenigge",
    "karlheinz forster",
    "kenny dalglish",
    "kevin keegan",
    "klaus allofs",
    "klaus augenthaler",
    "klaus fischer",
    "laurent blanc",
    "les ferdinand",
    "lilian thuram",
    "lothar matthaus",
    "luis fernandez",
    "manuel amoros",
    "marcel desailly",
    "marco bode",
    "marco van basten",
    "mario basler",
    "marius tresor",
    "mark hughes",
    "markus babbel",
    "matt le tissier",
    "matthias sammer",
    "mehmet scholl",
    "michael laudrup",
    "michael owen",
    "michel platini",
    "olaf thon",
    "oliver bierhoff",
    "oliver kahn",
    "ottmar hitzfeld",
    "otto rehhagel",
    "paolo maldini",
    "patrick battiston",
    "paul breitner",
    "paul gascoigne",
    "paul ince",
    "paul scholes",
    "peter beardsley",
    "peter schmeichel",
    "peter shilton",
    "pierre littbarski",
    "raymond kopa",
    "robbie fowler",
    "roberto baggio",
    "roy keane",
    "rudi voller",
    "ruud gullit",
    "ryan giggs",
    "sepp maier",
    "stanley matthews",
    "stefan effenberg",
    "stefan kuntz",
    "stefan reuter",
    "steffen freund",
    "steve mcmanaman",
    "stuart pearce",
    "teddy sheringham",
    "thomas berthold",
    "thomas doll",
    "thomas hassler",
    "thomas helmer",
    "thomas strunz",
    "tom finney",
    "toni polster",
    "tony adams",
    "ulf kirsten",
    "uli hoeness",
    "uli stielike",
    "uwe seeler",
    "wolfgang overath",
    "youri djorkaeff",
    "zinedine zidane",
};

}  // namespace

// Compares the whole folded name, first name before surname, so sharing only a surname is no
// fault. Only `name` is folded, not the list: an entry with a capital, an accent or a hyphen would
// never match.
std::string known_person_fault(std::string_view name) {
    const std::string folded = folded_name(name);
    for (std::string_view known : KNOWN_PEOPLE)
        if (folded == known) return "'" + std::string(name) + "' is the name of a well-known real person";
    return "";
}

// Empty text passes. Control characters fail, and so do bytes above ASCII that are not in the
// accent table.
bool drawable_text(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) continue;
        if (!accented(c)) return false;
    }
    return true;
}

std::string game_text_to_utf8(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Accented letters grow from one byte to two, so the result's length is not the number of
        // letters. Other bytes from 0x80 up are shown as '?'.
        if (const Accented* a = accented(c))
            out += a->utf8;
        else
            out += c < 0x80 ? ch : '?';
    }
    return out;
}

// Works in two-byte steps beyond ASCII, which covers the letters in the table.
std::string utf8_to_game_text(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const Accented* found = nullptr;
        for (const Accented& a : ACCENTED)
            if (utf8.compare(i, 2, a.utf8) == 0) found = &a;
        // One unknown character empties the whole result, whatever was converted before it. A
        // letter cut off after its first byte ends here too. For non-empty input "" therefore
        // means failure, and to_game_text relies on that.
        if (!found) return "";
        out += static_cast<char>(found->code);
        // With the loop's own step this passes both bytes of the letter.
        ++i;
    }
    return out;
}

}  // namespace vlm2::datakit
