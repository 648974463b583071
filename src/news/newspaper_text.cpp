// The newspaper's message rows and the text of an item.
#include "news/newspaper_text.h"

#include <array>
#include <string_view>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "season/season_end.h"

namespace vlm2 {

namespace {

// A row: messages first..last stored in `slot` (1..3) take the arguments
// named by `layout`, tokens separated by blanks.
struct Row {
    // Both ends are inclusive, so a row for a single message repeats its number, as in {8, 8,
    // ...}, while {22, 25, ...} covers four messages that share one argument order.
    int32_t first, last;
    // The slot is part of the lookup key. A number is matched only against rows of the slot it is
    // stored in, so moving a message to another slot of the item needs a row with that slot here.
    int slot;
    // The order of the tokens is the order of the arguments, and a token may be repeated: "H H"
    // passes the home club twice. Changing a layout therefore means checking it against the places
    // the message text fills, for every number in the row's range.
    std::string_view layout;
};

// The tokens: H and A the item's clubs, HG and AG their goals, S the subject
// club, O the other, M S's margin, HF 1 when S is at home, SA and OA the
// aggregates, C the competition, OD O's division, MC and MD the manager's
// club and its division, +1 / -1 after a division add or take one, a1..a5
// and b1..b3 the values, a23 is a2 x 10000 + a3 (likewise a45, a12), H-A and
// A-H goal differences, CARD the card word of a3, DAY the weekday of b3.
constexpr Row ROWS[] = {
    // First slot, match reports.
    {0, 0, 1, "H"},
    {2, 3, 1, "H"},
    {8, 8, 1, "H"},
    {10, 10, 1, "H"},
    {15, 18, 1, "H"},
    {20, 20, 1, "H"},
    {22, 25, 1, "H"},
    {27, 27, 1, "H"},
    {30, 30, 1, "H"},
    {34, 34, 1, "H"},
    {44, 49, 1, "H"},
    {1, 1, 1, "H A"},
    {6, 6, 1, "H A"},
    {9, 9, 1, "H A"},
    {13, 13, 1, "H A"},
    {4, 4, 1, "A"},
    {14, 14, 1, "A"},
    {37, 37, 1, "A"},
    {5, 5, 1, "A H"},
    {11, 12, 1, "A H"},
    {19, 19, 1, "A H"},
    {21, 21, 1, "A H"},
    {26, 26, 1, "A H"},
    {28, 28, 1, "A H"},
    {32, 33, 1, "A H"},
    {35, 36, 1, "A H"},
    {7, 7, 1, "H A H-A"},
    {29, 29, 1, "H A-H"},
    {31, 31, 1, "H A H"},
    {38, 39, 1, "S O HF"},
    {41, 41, 1, "S O HF"},
    {43, 43, 1, "S O HF"},
    {50, 50, 1, "S O HF"},
    {52, 52, 1, "S O HF"},
    {55, 56, 1, "S O HF"},
    {58, 58, 1, "S O HF"},
    {62, 62, 1, "S O HF"},
    {64, 64, 1, "S O HF"},
    {71, 73, 1, "S O HF"},
    {78, 78, 1, "S O HF"},
    {83, 83, 1, "S O HF"},
    {40, 40, 1, "O S"},
    {54, 54, 1, "O S"},
    {74, 75, 1, "O S"},
    {42, 42, 1, "O M"},
    {51, 51, 1, "S C O"},
    {57, 57, 1, "S C O"},
    {63, 63, 1, "S C O"},
    {70, 70, 1, "S C O"},
    {77, 77, 1, "S C O"},
    {82, 82, 1, "S C O"},
    {53, 53, 1, "S O C"},
    {59, 60, 1, "S SA OA"},
    {61, 61, 1, "O S SA OA"},
    {65, 65, 1, ""},
    {67, 67, 1, ""},
    {69, 69, 1, "S OD"},
    {76, 76, 1, "O S C"},
    {79, 80, 1, "S C O SA OA"},
    {81, 81, 1, "S O SA OA C"},
    {84, 84, 1, "O C S"},
    {414, 414, 1, "S C S"},
    // First slot, other news.
    {420, 422, 1, "MC"},
    {429, 429, 1, "MC a2 a1 a3 a45"},
    {430, 430, 1, "a1 MC a45"},
    {545, 545, 1, "a1 MC a45"},
    {431, 431, 1, "a45 a1 a3"},
    {441, 441, 1, "MC a1 a3 a2 MC"},
    {456, 456, 1, "MC a1 a3 a2 MC"},
    {442, 442, 1, "a3 a2 a3 MC"},
    {460, 460, 1, "MC MD+1"},
    {527, 527, 1, "MC MD+1"},
    {541, 544, 1, "MC MD+1"},
    {461, 461, 1, "MC MD a1"},
    {462, 463, 1, "MC a1 a1"},
    {553, 553, 1, "MC a1 a1"},
    {464, 464, 1, "MD a1 MC MC"},
    {483, 484, 1, "MC MD-1 MC a1 MC"},
    {485, 485, 1, "MC MC MD a1 a2"},
    {490, 490, 1, "MC MC MD a1 a2"},
    {513, 513, 1, "MC MC MD a1 a2"},
    {521, 521, 1, "MC MC MD a1 a2"},
    {550, 552, 1, "MC MC MD a1 a2"},
    {554, 559, 1, "MC MC MD a1 a2"},
    {499, 499, 1, "a1 b1"},
    {503, 503, 1, "a1 b1"},
    {509, 509, 1, "a1 b1"},
    {517, 517, 1, "a12 a3"},
    {546, 549, 1, "a1 MC MC"},
    {560, 560, 1, "MC MD"},
    // The month's awards: the month, then each division's winning club twice
    // (its manager's name, the club); the edition's text names as many
    // divisions as it has. The item holds five clubs: the German sixth
    // division's winner rides in the second month argument.
    {EDITION.manager_of_month_story, EDITION.manager_of_month_story, 1,
     EDITION.id == EditionId::German ? "b1 a1 a1 a2 a2 a3 a3 a4 a4 a5 a5 b2 b2" : "b1 a1 a1 a2 a2 a3 a3 a4 a4 a5 a5"},
    // First slot, big headlines of other news.
    {443, 443, 1, "MC MC"},
    {445, 445, 1, "MC MC"},
    {447, 447, 1, "MC MC"},
    {452, 452, 1, "MC MC"},
    {454, 454, 1, "MC MC"},
    {465, 465, 1, "MC MC"},
    {467, 467, 1, "MC MC"},
    {469, 469, 1, "MC MC"},
    {471, 471, 1, "MC MC"},
    {473, 473, 1, "MC MC"},
    {475, 475, 1, "MC MC"},
    {477, 477, 1, "MC MC"},
    {479, 479, 1, "MC MC"},
    {481, 481, 1, "MC MC"},
    {486, 486, 1, "MC MC"},
    {488, 488, 1, "MC MC"},
    {493, 493, 1, "MC MC"},
    {495, 495, 1, "MC MC"},
    {497, 497, 1, "MC MC"},
    {507, 507, 1, "MC MC"},
    {511, 511, 1, "MC MC"},
    {515, 515, 1, "MC MC"},
    {519, 519, 1, "MC MC"},
    {523, 523, 1, "MC MC"},
    {525, 525, 1, "MC MC"},
    {529, 529, 1, "MC MC"},
    {531, 531, 1, "MC MC"},
    {533, 533, 1, "MC MC"},
    {535, 535, 1, "MC MC"},
    {537, 537, 1, "MC MC"},
    {539, 539, 1, "MC MC"},
    {568, 568, 1, "MC MC"},
    {570, 570, 1, "MC MC"},
    {572, 572, 1, "MC MC"},
    {574, 574, 1, "MC MC"},
    {576, 576, 1, "MC MC"},
    {578, 578, 1, "MC MC"},
    {583, 583, 1, "MC MC"},
    {585, 585, 1, "MC MC"},
    {587, 587, 1, "MC MC"},
    {1285, 1285, 1, "MC MC"},
    // Second slot.
    {86, 89, 2, "O a1"},
    {102, 104, 2, "O a1"},
    {106, 108, 2, "O a1"},
    {110, 110, 2, "O a1"},
    {90, 101, 2, "a1 a2 a3 a4 a5"},
    {114, 115, 2, "a1 a2 a3 a4 a5"},
    {117, 117, 2, "a1 a2 a3 a4 a5"},
    {119, 120, 2, "a1 a2 a3 a4 a5"},
    {137, 137, 2, "a1 a2 a3 a4 a5"},
    {143, 153, 2, "a1 a2 a3 a4 a5"},
    {448, 448, 2, "a1 a2 a3 a4 a5"},
    {105, 105, 2, "S a1 a2"},
    {111, 111, 2, "S a1 a2"},
    {126, 126, 2, "S a1 a2"},
    {128, 128, 2, "S a1 a2"},
    {133, 133, 2, "S a1 a2"},
    {135, 136, 2, "S a1 a2"},
    {138, 138, 2, "S a1 a2"},
    {140, 140, 2, "S a1 a2"},
    {109, 109, 2, "H S"},
    {415, 419, 2, "H S"},
    {112, 112, 2, "S O"},
    {113, 113, 2, "O S"},
    {139, 139, 2, "O S"},
    {141, 142, 2, "O S"},
    {116, 116, 2, "a1 S"},
    {134, 134, 2, "a1 S"},
    {118, 118, 2, "a1 O"},
    {130, 130, 2, "a1 O"},
    {121, 124, 2, "H H"},
    {125, 125, 2, "H a1"},
    {127, 127, 2, "a1 a2 S a3"},
    {131, 131, 2, "a1 a2 S a3"},
    {129, 129, 2, "a1 a2 a3 O"},
    {132, 132, 2, "a1 a2 a3 O"},
    {423, 424, 2, "MC a1 a2 MC"},
    {425, 425, 2, "MC a1 a23 a4"},
    {432, 433, 2, "MC a1"},
    {437, 437, 2, "MC a1"},
    {434, 436, 2, "a1 MC"},
    {457, 458, 2, "a1 MC"},
    {491, 491, 2, "MC a1 a2 MC"},
    {492, 492, 2, "MC MD a1"},
    {514, 514, 2, "MD MC MC MC"},
    {522, 522, 2, "MD MC MC MC"},
    {518, 518, 2, "a3 MC"},
    {528, 528, 2, "MC a1 a23"},
    {561, 562, 2, "MC MD MC"},
    {565, 565, 2, "MC MD MC"},
    {563, 563, 2, "MC MD MD+1"},
    {564, 564, 2, "MC MD+1"},
    {444, 444, 2, "MC MD MC"},
    {446, 446, 2, "MC MD MC"},
    {571, 571, 2, "MC MD MC"},
    {453, 453, 2, "MC MD a1 a2 a2"},
    {455, 455, 2, "a1 a2"},
    {466, 466, 2, "MC MC MD+1"},
    {478, 478, 2, "MC MC MD+1"},
    {468, 468, 2, "MC a1 a2 MC MD"},
    {498, 498, 2, "MC a1 a2 MC MD"},
    {470, 470, 2, "MC a1 MC"},
    {472, 472, 2, "MC a1 MC"},
    {474, 474, 2, "MC a1 MC"},
    {482, 482, 2, "MC a1 MC"},
    {508, 508, 2, "MC a1 MC"},
    {476, 476, 2, "MC MD a2 a1"},
    {480, 480, 2, "MC MC MC"},
    {487, 487, 2, "MC MC MC"},
    {569, 569, 2, "MC MC MC"},
    {584, 584, 2, "MC MC MC"},
    {586, 586, 2, "MC MC MC"},
    {489, 489, 2, "MC MD+1 MC MC MC a1"},
    {494, 494, 2, "MC a1 MD-1"},
    {496, 496, 2, "MC a1 MD-1"},
    {500, 500, 2, "MC a2 a1 a3 a4"},
    {512, 512, 2, "MC a2 a1 a3 a4"},
    {504, 504, 2, "a1 MC b1 H a2 a4 b2"},
    {510, 510, 2, "MC a2 CARD a4 a1 a5 MC"},
    {516, 516, 2, "MD MC"},
    {520, 520, 2, "MD MC"},
    {573, 573, 2, "MD MC"},
    {575, 575, 2, "MD MC"},
    {577, 577, 2, "MD MC"},
    {524, 524, 2, "MC MC a23 a1 MC"},
    {530, 530, 2, "MC MC a23 a1 MC"},
    {532, 532, 2, "MC MC a23 a1 MC"},
    {534, 534, 2, "MC MC a23 a1 MC"},
    {536, 536, 2, "MC MC a23 a1 MC"},
    {526, 526, 2, "a1 a23 MC"},
    {538, 538, 2, "MC a1 a1 MC"},
    {540, 540, 2, "MC a1 MC"},
    {579, 579, 2, "MC MC MC MC"},
    {1286, 1286, 2, "MC MC MC MC"},
    {588, 588, 2, "MC MC"},
    // Third slot.
    {154, 160, 3, "b1 b2"},
    {162, 168, 3, "b1 b2"},
    {342, 342, 3, "b1 b2"},
    {351, 353, 3, "b1 b2"},
    {356, 356, 3, "b1 b2"},
    {358, 358, 3, "b1 b2"},
    {368, 371, 3, "b1 b2"},
    {373, 379, 3, "b1 b2"},
    {161, 161, 3, "O b1"},
    {169, 174, 3, "O b1"},
    {175, 175, 3, "O O"},
    {181, 185, 3, "O O"},
    {187, 187, 3, "O O"},
    {189, 192, 3, "O O"},
    {198, 209, 3, "O O"},
    {186, 186, 3, "O S"},
    {188, 188, 3, "O S"},
    {251, 251, 3, "O S"},
    {215, 220, 3, "MC MC"},
    {222, 222, 3, "MC MC"},
    {224, 224, 3, "MC MC"},
    {226, 226, 3, "MC MC"},
    {283, 294, 3, "MC MC"},
    {300, 311, 3, "MC MC"},
    {318, 328, 3, "MC MC"},
    {334, 341, 3, "MC MC"},
    {343, 345, 3, "MC MC"},
    {354, 355, 3, "MC MC"},
    {357, 357, 3, "MC MC"},
    {359, 362, 3, "MC MC"},
    {385, 396, 3, "MC MC"},
    {402, 403, 3, "MC MC"},
    {407, 413, 3, "MC MC"},
    {428, 428, 3, "MC MC"},
    {438, 438, 3, "MC MC"},
    {440, 440, 3, "MC MC"},
    {580, 582, 3, "MC MC"},
    {221, 221, 3, "OD O"},
    {223, 223, 3, "O OD+1"},
    {225, 225, 3, "OD+1 O"},
    {232, 235, 3, "S S"},
    {237, 243, 3, "S S"},
    {249, 250, 3, "S S"},
    {252, 253, 3, "S S"},
    {255, 260, 3, "S S"},
    {266, 277, 3, "S S"},
    {236, 236, 3, "S O"},
    {254, 254, 3, "S O"},
    {317, 317, 3, "H"},
    {372, 372, 3, "b1 MC"},
    {404, 406, 3, "S"},
    {426, 426, 3, "b1 b2 DAY"},
    {427, 427, 3, "b1 b2 b3 MC MC"},
    {439, 439, 3, "MC b1 a1"},
    {449, 449, 3, "MC b1 a1"},
    {451, 451, 3, "MC b1 a1"},
    {459, 459, 3, "MC b1 a1"},
    {450, 450, 3, "a3 MC"},
    {501, 502, 3, "a1"},
    {566, 567, 3, "a1"},
    {505, 506, 3, "a3 a1 MC HG AG"},
};

// Indexed by a day number reduced to 0..6, where 0 is Monday. The entries are string literals, so
// an argument made from one stays valid after args_of has returned.
constexpr std::array<const char*, 7> WEEKDAYS = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                 "Friday", "Saturday", "Sunday"};

// Scans the table from the top and returns the first row that has the slot and whose range holds
// the number, so if two rows overlap the earlier one decides. For example find_row(1, 24) stops at
// the row 22..25 and its layout "H", while find_row(3, 86) finds nothing, because 86 is listed for
// slot 2. The pointer refers to the constant table and never expires.
const Row* find_row(int slot, int32_t number) {
    for (const Row& r : ROWS)
        if (r.slot == slot && number >= r.first && number <= r.last) return &r;
    // Null is an ordinary answer that callers must test; news_item_paragraphs drops the paragraph
    // when it gets one.
    return nullptr;
}

// The range test guards the array index: a negative club, or one at or past ALL_CLUBS, yields
// division 0 instead of reading outside the table. The +1 and -1 tokens are applied to that result
// afterwards, so they can give values that are no division index of a real club.
int division_of(int club) { return club >= 0 && club < ALL_CLUBS ? clubs[static_cast<std::size_t>(club)].division : 0; }

// Turns a layout into the argument list by walking its tokens left to right and appending one
// argument for each token it knows. The manager's club comes from the caller and not from the
// item, so the same item can be worded for different clubs. A token that matches no branch adds
// nothing, which moves the later arguments up one place; a new token needs its branch here as well
// as its use in a row.
std::vector<GameTextArg> args_of(std::string_view layout, const NewsItem& item, int mc) {
    const int home = item.club1, away = item.club2;
    // Subject 0 means the story is told from the home club's side; any other value means the away
    // club's.
    const bool subject_home = item.subject == 0;
    const int s = subject_home ? home : away, o = subject_home ? away : home;
    // Goals are swapped along with the clubs, so the margin M is seen from the subject's side.
    // With goals 1 and 3 and the away club as subject, sg is 3, og is 1 and M is 2; with the home
    // club as subject it would be -2.
    const int sg = subject_home ? item.goals1 : item.goals2, og = subject_home ? item.goals2 : item.goals1;
    const int sa = subject_home ? item.aggregate1 : item.aggregate2,
              oa = subject_home ? item.aggregate2 : item.aggregate1;
    // The letter of a token picks the array, not the slot of the message: a tokens read the second
    // story's values and b tokens the third's, even in a first-slot row such as "a1 MC a45".
    // Whoever fills an item must therefore set story2_args for some headlines and some third
    // stories too.
    const auto& a = item.story2_args;
    const auto& b = item.story3_args;
    std::vector<GameTextArg> out;
    std::size_t at = 0;
    while (at < layout.size()) {
        std::size_t end = layout.find(' ', at);
        // The last token has no blank after it, so it runs to the end of the layout. In "S O HF"
        // the tokens start at 0, 2 and 4; for the last one end becomes 6 and at becomes 7, which
        // is past the size and ends the loop.
        if (end == std::string_view::npos) end = layout.size();
        const std::string_view t = layout.substr(at, end - at);
        at = end + 1;
        if (t == "H")
            out.emplace_back(home);
        else if (t == "A")
            out.emplace_back(away);
        else if (t == "HG")
            out.emplace_back(item.goals1);
        else if (t == "AG")
            out.emplace_back(item.goals2);
        else if (t == "S")
            out.emplace_back(s);
        else if (t == "O")
            out.emplace_back(o);
        else if (t == "M")
            out.emplace_back(sg - og);
        else if (t == "HF")
            out.emplace_back(subject_home ? 1 : 0);
        else if (t == "SA")
            out.emplace_back(sa);
        else if (t == "OA")
            out.emplace_back(oa);
        else if (t == "C")
            out.emplace_back(item.fixture_kind);
        else if (t == "OD")
            out.emplace_back(division_of(o));
        else if (t == "OD+1")
            out.emplace_back(division_of(o) + 1);
        else if (t == "MC")
            out.emplace_back(mc);
        else if (t == "MD")
            out.emplace_back(division_of(mc));
        else if (t == "MD+1")
            out.emplace_back(division_of(mc) + 1);
        else if (t == "MD-1")
            out.emplace_back(division_of(mc) - 1);
        else if (t == "H-A")
            out.emplace_back(item.goals1 - item.goals2);
        else if (t == "A-H")
            out.emplace_back(item.goals2 - item.goals1);
        else if (t == "a12")
            out.emplace_back(a[0] * 10000 + a[1]);
        else if (t == "a23")
            out.emplace_back(a[1] * 10000 + a[2]);
        else if (t == "a45")
            out.emplace_back(a[3] * 10000 + a[4]);
        else if (t == "CARD")
            out.emplace_back(a[2] == 0 ? "yellow card" : "red card");
        else if (t == "DAY")
            out.emplace_back(WEEKDAYS[static_cast<std::size_t>(((b[2] % 7) + 7) % 7)]);
        else if (t.size() == 2 && t[0] == 'a')
            out.emplace_back(a[static_cast<std::size_t>(t[1] - '1')]);
        else if (t.size() == 2 && t[0] == 'b')
            out.emplace_back(b[static_cast<std::size_t>(t[1] - '1')]);
    }
    return out;
}

// Gives the words for the round in message 66, the line under headline 65. Only 3 and 2 have their
// own wording; every other value, 0 and 1 included, reads "final". The views point at literals, so
// they can be kept in an argument.
std::string_view stage_word(int stage) {
    switch (stage) {
        case 3:
            return "next round";
        case 2:
            return "semi final";
        default:
            return "final";
    }
}

// The season's closing story: the year the season ends in (as the
// teletext's award pages name a season), then each division's latest
// Manager of the Year and his club. The names are read in place from the
// roll of the managers of the season.
std::vector<GameTextArg> season_close_args(const NewsItem& item) {
    std::vector<GameTextArg> out;
    // Seasons count from 0, and a season ends in the calendar year after the one it starts in, so
    // season 0 gives FIRST_SEASON_YEAR + 1.
    out.emplace_back(FIRST_SEASON_YEAR + item.season + 1);
    // Both limits are needed: the edition decides how many divisions its text names, and DIVISIONS
    // keeps the index inside the roll. Four divisions give nine arguments, the year and four pairs
    // of name and club.
    for (int d = 0; d < EDITION.manager_of_year_divisions && d < DIVISIONS; ++d) {
        // Entry 0 of a division's roll is its latest season, so the roll must already hold the
        // closing season's winner when the story is rendered.
        const ManagerOfSeason& latest = managers_of_season[static_cast<std::size_t>(d)][0];
        out.emplace_back(text_of(latest.manager_name));
        out.emplace_back(latest.club);
    }
    return out;
}

}  // namespace

// Builds the paragraphs in slot order, each a message number with its arguments ready for
// rendering. A slot that is empty or has no row is passed over, so the result may be shorter than
// three, and a headline with a companion line makes it longer. Callers should read the slot from
// the paragraph and not from its position.
std::vector<NewsParagraph> news_item_paragraphs(const NewsItem& item, int manager_club) {
    std::vector<NewsParagraph> out;
    const int32_t numbers[3] = {item.story1, item.story2, item.story3};
    for (int slot = 1; slot <= 3; ++slot) {
        const int32_t number = numbers[slot - 1];
        // -1 marks a slot without a story. It has to be told apart from 0, which is a real message
        // with its own row.
        if (number == -1) continue;
        // Tested before the table, because this story's arguments come from the roll of managers
        // and their number depends on the edition, which a fixed layout cannot express.
        if (slot == 1 && number == EDITION.season_close_story) {
            out.push_back({number, season_close_args(item), slot, false});
            continue;
        }
        const Row* row = find_row(slot, number);
        if (row == nullptr) continue;
        out.push_back({number, args_of(row->layout, item, manager_club), slot, false});
        // A big giant-killing headline has its line below it.
        const int subject = item.subject == 0 ? item.club1 : item.club2;
        const int other = item.subject == 0 ? item.club2 : item.club1;
        // The companion line is pushed directly after its headline, without a row of its own, and
        // is the only kind of paragraph here with the last field true. It names the subject club
        // and the round.
        if (slot == 1 && number == 65) out.push_back({66, {subject, GameTextArg(stage_word(item.stage))}, 1, true});
        // Same arrangement for headline 67, with the arguments in the order subject, opponent, and
        // 1 when the subject is at home, as in the "S O HF" rows.
        if (slot == 1 && number == 67) out.push_back({68, {subject, other, item.subject == 0 ? 1 : 0}, 1, true});
    }
    return out;
}

// Expands the rows of one slot into single numbers, in table order and not ascending: slot 1
// starts 0, 2, 3, 8. A slot outside 1..3 gives an empty list.
std::vector<int32_t> newspaper_numbers(int slot) {
    std::vector<int32_t> out;
    for (const Row& r : ROWS)
        if (r.slot == slot)
            for (int32_t n = r.first; n <= r.last; ++n) out.push_back(n);
    // The season's closing story has no row, so it must be added by hand to be listed.
    if (slot == 1) out.push_back(EDITION.season_close_story);
    return out;
}

// Renders through the shared text block and venue flag, so both are saved first and put back at
// the end; a new early return in between would leave the rest of the game's text in the wrong
// mode. Each string is a copy and outlives the next render.
std::vector<std::string> render_news_item(const NewsItem& item, int manager_club) {
    std::vector<std::string> out;
    // This is a copy of the whole block, not only of its mode, so whatever else rendering changes
    // in it is undone too.
    const GameTextBlock saved = game_text_block();
    const bool saved_final = final_venue_flag;
    game_text_block().mode = TextMode::ReturnText;
    // The report of a domestic or play-off final names the final's venue.
    final_venue_flag = item.kind == 1 && item.fixture_kind >= -1 && item.fixture_kind <= 1 && item.stage == 0;
    // The flag and the mode must be set before this loop, since the renderer is called inside it.
    for (const NewsParagraph& p : news_item_paragraphs(item, manager_club)) {
        const RenderedText r = render_game_text(0, 0, p.number, GameTextArgs(p.args.data(), p.args.size()));
        // A negative y yields an empty string instead of being skipped, which keeps the result in
        // step with news_item_paragraphs: string i belongs to paragraph i.
        out.emplace_back(r.y < 0 ? std::string_view() : r.text);
    }
    game_text_block() = saved;
    final_venue_flag = saved_final;
    return out;
}

}  // namespace vlm2
