// Judging players for a line of a side, and the automatic line-up that every
// computer club gets on each match day.
//
// Players are rated by weighted skill formulas per line, with fitness and
// stamina standing in for match form. `pick_best_for_line` drives the
// automatic line-up and the assistant manager's suggested eleven;
// `rate_player_for_line` serves the national squad selection and the player
// descriptions.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vlm2 {

struct Player;

enum SelectionLine : int {
    LINE_GOALKEEPER = 0,
    LINE_DEFENDER = 1,
    LINE_MIDFIELDER = 2,
    LINE_ATTACKER = 3,
    LINE_ALL_ROUND = 4,  // any value outside 0..3 asks for the all-round rating
};

// Ratings that mark a candidate out of consideration.
inline constexpr int RATING_BANNED = -2;
inline constexpr int RATING_UNFIT = -1;  // injured, or fitness below 30
inline constexpr int RATING_NOT_CONSIDERED = -2;

// A player below this fitness is not picked.
inline constexpr int MIN_FITNESS = 30;

inline constexpr int LINE_COUNT = 5;  // goalkeeper .. all-round

// The line rating from the player's skills, before any availability test.
int line_rating(const Player& player, int line);

// `line_rating` for every line at once, indexed by SelectionLine.
using LineRatingSet = std::array<int, LINE_COUNT>;
LineRatingSet line_ratings(const Player& player);
// The same for a player with these skills (by number 1..10 at [k - 1]).
inline constexpr int SKILL_COUNT = 10;
using SkillBytes = std::array<uint8_t, SKILL_COUNT>;
LineRatingSet line_ratings_of_skills(const SkillBytes& skills);
// The same, remembered for the player record numbered `record` (any skills:
// the daily positions rate a record with a lowered fitness). Gives exactly
// what `line_ratings_of_skills` gives.
LineRatingSet record_line_ratings_of_skills(std::size_t record, const SkillBytes& skills);
// The line of the best of the first four of those ratings (ties stay with
// the earlier line).
int record_best_line_of_skills(std::size_t record, const SkillBytes& skills);

// Exchanges the best candidate for the line with the first entry; the first
// of equally rated candidates wins. Banned, injured and unfit candidates are
// taken only when nobody else is left (then the first entry stays).
void pick_best_for_line(std::span<int32_t> candidates, int line);

// The player's rating for a line scaled by his season performance (plus
// 3 per goal for an attacker), or RATING_NOT_CONSIDERED when banned, injured
// or unfit, and - unless `include_unplayed` - when he has not played this
// season, or fewer than 4 times before day 70.
int rate_player_for_line(int player, int line, bool include_unplayed);

// Reorders the club's squad list in place: goalkeeper, the club's D
// defenders, M midfielders and A attackers, a reserve goalkeeper, then the
// rest by all-round value. A squad of fewer than 11 keeps its own length:
// goalkeeper first, then whom it has in line order.
void pick_computer_team(int club);

// The automatic line-up for every club that no human manager runs (the
// daily fixture set-up on days with fixtures and on the season's first day).
void pick_computer_teams();

}  // namespace vlm2
