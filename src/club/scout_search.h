// What a scout makes of the player he watches, and his search of the
// player table for players matching the manager's criteria.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "records/manager_slot.h"

namespace vlm2 {

struct Player;

inline constexpr std::array<std::string_view, 5> PERFORMANCE_PHRASES{
    "Playing like a donkey", "Showing no skill", "Doing nothing special", "In good form", "Playing out of his skin"};

inline constexpr std::array<std::string_view, 18> SCOUT_VERDICTS{
    "Steer well clear of him.",
    "Not worth watching, let alone signing.",
    "He's a waste of space!",
    "We could do better than this guy, really.",
    "Most of our players could run rings round him.",
    "We should look elsewhere.",
    "He's probably worth going for.",
    "May turn out to be a bargain.",
    "I'd give him a go, he looks good.",
    "Looks like he could do us some good.",
    "I'd go for him, at the right price.",
    "He's probably the sort we need.",
    "He's just what we're looking for.",
    "He'll do the trick for us, I'm sure.",
    "We could do with a player of this ability",
    "Snap him up - he's worth it.",
    "Go for him. No doubt.",
    "I'd go for him, before someone else does.",
};

// The matches a report holds, as far as it can be trusted (0..5).
int report_matches(const ScoutReport& report);

// The performance grade 0..4 of the report's average rating.
int performance_grade(const ScoutReport& report);

// What goes into a scout's verdict on a player.
struct VerdictInputs {
    int32_t average, best, worst;  // the squad's best-line ratings
    int32_t rating;                // the player's best-line rating
    int grade;                     // performance_grade
    bool attacker;
    int32_t goals;  // in the recorded matches
    uint8_t scout_rating;
    uint8_t scout_age;
};
// The comment of a report of two or more matches (without "Comment: "'s
// verdict wording): the phrase, the goals remark and the verdict 0..5.
struct ScoutComment {
    std::string remark;  // "Comment: " .. up to the verdict's wording
    int verdict;
};
ScoutComment scout_comment(const VerdictInputs& in);
// The whole comment line of scout slot `s` on his watched player.
std::string scout_report_comment(const ManagerSlot& slot, int s);

// The searchable skills: header and skill code.
struct SearchSkill {
    std::string_view header;
    int code;
};
inline constexpr std::array<SearchSkill, 9> SEARCH_SKILLS{
    {{"KP", 1}, {"TA", 2}, {"PS", 3}, {"SH", 4}, {"PC", 5}, {"TH", 7}, {"ST", 8}, {"IN", 9}, {"BC", 10}}};
// By position: three indices into SEARCH_SKILLS.
inline constexpr std::array<std::array<int, 3>, 4> SEARCH_DEFAULT_SKILLS{{{0, 2, 5}, {1, 2, 6}, {2, 7, 8}, {3, 7, 8}}};
inline constexpr std::array<int32_t, 9> SEARCH_VALUE_STEPS{0,         50'000,    100'000,   250'000,   500'000,
                                                           1'000'000, 2'000'000, 5'000'000, 10'000'000};
inline constexpr int VALUE_UNLIMITED = 9;
inline constexpr int SEARCH_DIVISION_SWITCHES = DIVISIONS + 1;  // the divisions, the last "Fgn" (abroad)
inline constexpr int SEARCH_ABROAD = SEARCH_DIVISION_SWITCHES - 1;
enum SearchContract : uint8_t { CONTRACT_EXPIRED, CONTRACT_ENDING, CONTRACT_LISTED, CONTRACT_ANY };

struct ScoutCriteria {
    uint8_t position = 0;
    std::array<int, 3> skills{0, 2, 5};
    int32_t min_age = 16, max_age = 38;
    int min_value = 0, max_value = VALUE_UNLIMITED;
    std::array<bool, SEARCH_DIVISION_SWITCHES> divisions{};
    uint8_t contract = CONTRACT_ANY;
};
// The criteria on opening: every division of the edition on, abroad off.
ScoutCriteria default_scout_criteria();

// The criteria's controls: a left click (`up`) or a right click.
void step_search_skill(ScoutCriteria& c, int which, bool up);
void step_min_age(ScoutCriteria& c, bool up);
void step_max_age(ScoutCriteria& c, bool up);
void shift_age_range(ScoutCriteria& c, bool up);
void step_min_value(ScoutCriteria& c, bool up);
void step_max_value(ScoutCriteria& c, bool up);
void shift_value_range(ScoutCriteria& c, bool up);

inline constexpr int SEARCH_RESULTS = 5;
struct SearchHit {
    int32_t player;
    int32_t score;
};
struct SearchResults {
    std::array<SearchHit, SEARCH_RESULTS> hits{};
    int count = 0;
};
// The best five players matching the criteria, best first (the earlier
// record first on equal scores), cut to what the scout's rating lets him
// recommend: one, three or five. Own, free and watched players never come.
SearchResults scout_search(const ManagerSlot& slot, const ScoutCriteria& criteria, uint8_t scout_rating);

}  // namespace vlm2
