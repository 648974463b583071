// Injuries, recovery and the injury screens' texts.
#include "club/injuries.h"

#include <algorithm>
#include <string_view>

#include "club/game_text.h"
#include "club/squad_membership.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"

namespace vlm2 {

// Draws injuries from weighted tables, carries them through their stages step by step, and picks
// the texts that describe them. inflict_injury sets a player's kind, length and fitness;
// advance_injury then counts his weeks until he recovers or a complication leads to a diagnosis,
// which may end his career. All state lives in the player's record, where injury_weeks has two
// meanings: weeks so far, or weeks left while diagnosis_pending is set. The text functions only
// read that record, so they must test diagnosis_pending before they use the weeks.
const std::array<InjuryRow, 18> KNOCK_TABLE{{{1, 1, 1, 10, 10},
                                             {5, 1, 2, 12, 15},
                                             {7, 1, 2, 15, 10},
                                             {8, 1, 2, 15, 10},
                                             {14, 2, 6, 5, 20},
                                             {20, 3, 5, 2, 15},
                                             {6, 1, 2, 15, 10},
                                             {22, 4, 6, 2, 10},
                                             {4, 1, 2, 12, 10},
                                             {23, 3, 5, 4, 20},
                                             {24, 3, 5, 4, 20},
                                             {9, 1, 2, 15, 10},
                                             {15, 4, 6, 2, 10},
                                             {3, 1, 1, 15, 5},
                                             {11, 2, 3, 7, 20},
                                             {2, 1, 1, 30, 5},
                                             {21, 4, 6, 2, 10},
                                             {-1, 0, 0, 0, 0}}};

// As in the knock table, a row of kind -1 must stay last: draw_row stops there both when adding up
// the weights and when picking.
const std::array<InjuryRow, 9> SERIOUS_INJURY_TABLE{{{13, 6, 24, 1, 40},
                                                     {15, 6, 10, 4, 10},
                                                     {16, 6, 12, 2, 20},
                                                     {17, 15, 30, 1, 35},
                                                     {18, 15, 30, 1, 35},
                                                     {19, 6, 12, 2, 20},
                                                     {21, 6, 10, 2, 10},
                                                     {22, 6, 10, 2, 10},
                                                     {-1, 0, 0, 0, 0}}};

// Indexed by injury kind, one entry for each. advance_injury measures its middle stages from this
// number, so changing an entry moves the stage changes of that kind.
const std::array<int16_t, INJURY_KINDS> INJURY_STAGE_WEEKS{1, 1, 1, 1, 1,  1,  1, 1, 1, 1, 2, 2, 4,
                                                           6, 2, 4, 6, 15, 15, 6, 3, 4, 4, 3, 3, 3};

namespace {

constexpr int KIND_FINGER = 21;
constexpr int KIND_THUMB = 22;
// A non-keeper who draws a keeper's injury draws again; after this many
// draws the first other row is taken.
constexpr int MAX_REDRAWS = 1000;

Player* player_at(int n) {
    const std::span<Player> table = players();
    if (n < 0 || static_cast<std::size_t>(n) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(n)];
}

// Picks a row with a chance in proportion to its weight: the first row whose running total exceeds
// the random number wins. With weights 10 and 12, a 9 picks the first row and a 10 the second.
template <std::size_t N>
const InjuryRow& draw_row(const std::array<InjuryRow, N>& table, bool keeper) {
    int32_t total = 0;
    for (const InjuryRow& row : table) {
        if (row.kind == -1) break;
        total += row.weight;
    }
    for (int attempt = 0; attempt < MAX_REDRAWS; ++attempt) {
        const int32_t r = random_below(total);
        int32_t running = 0;
        for (const InjuryRow& row : table) {
            if (row.kind == -1) break;
            running += row.weight;
            if (running > r) {
                // This break leaves only the inner loop, so an outfield player gets a fresh draw
                // over the whole table and the other rows keep their relative chances.
                if (!keeper && (row.kind == KIND_FINGER || row.kind == KIND_THUMB)) break;
                return row;
            }
        }
    }
    for (const InjuryRow& row : table)
        if (row.kind != KIND_FINGER && row.kind != KIND_THUMB) return row;
    return table[0];
}

// 255 is the byte form of -1 and marks a fresh injury, so the first step brings the count to 0,
// not 1.
int weeks_so_far(const Player& p) { return p.injury_weeks == 255 ? -1 : p.injury_weeks; }

// A notice about the player to his club's manager, when that manager has a physio.
void notify_manager(int club, int number, int player) {
    const int manager = find_manager_of_club(club);
    // The negative test must come first, since manager is used as an index.
    if (manager < 0 || !manager_slots[static_cast<std::size_t>(manager)].has_physio) return;
    CurrentManagerScope scope(manager);
    push_notice(number, player);
}

// Pays only a club with a human manager. The scope makes him the current manager while the income
// is booked.
void pay_insurance(int club, int32_t amount) {
    const int manager = find_manager_of_club(club);
    if (manager < 0) return;
    CurrentManagerScope scope(manager);
    receive_income(amount, INCOME_MISCELLANEOUS);
}

void end_career(int player, Player& p) {
    // Read at the start, because the notice and the insurance still need the club after the calls
    // below begin to detach the player.
    const int club = p.club_index();
    notify_manager(club, NOTICE_CAREER_ENDED, player);
    remove_from_transfer_list(player);
    remove_from_loan_list(player);
    // The value is taken while his club, loan and injury fields are still in place; the steps
    // below clear them.
    const int32_t value = value_player(nullptr, p);
    // For a player on loan the insurance goes to the club that owns him, not to the one he plays
    // for, and the owner's count of loaned players drops without going below zero.
    if (p.loan_owner != -1) {
        const int owner = p.loan_owner;
        if (owner >= 0 && owner < ALL_CLUBS) {
            Club& c = clubs[static_cast<std::size_t>(owner)];
            if (c.out_on_loan > 0) --c.out_on_loan;
            if (p.insured) pay_insurance(owner, value);
        }
        p.loan_owner = -1;
    } else if (p.insured) {
        pay_insurance(club, value);
    }
    remove_from_club(player);
    p.club = 0;
    // His injury no longer runs: nothing is left for the weekly step.
    p.diagnosis_pending = 0;
    p.injury_length = 0;
    p.injury_weeks = 0;
    p.recovery_stage = 0;
    p.injury_kind = NO_INJURY;
}

}  // namespace

// Any harm other than INJURY_SERIOUS counts as a knock. Returns 1 only for a knock that leaves
// fitness at 30 or more; a serious injury, a weaker player or an unknown number gives 0.
int inflict_injury(int player, int harm) {
    Player* pp = player_at(player);
    if (!pp) return 0;
    Player& p = *pp;
    const bool knock = harm != INJURY_SERIOUS;
    const bool keeper = p.position == POSITION_KEEPER;
    const InjuryRow& row = knock ? draw_row(KNOCK_TABLE, keeper) : draw_row(SERIOUS_INJURY_TABLE, keeper);
    p.injury_kind = static_cast<uint8_t>(row.kind);
    p.injury_length = static_cast<uint8_t>(row.fewest_weeks + random_below(row.most_weeks - row.fewest_weeks));
    // The loss is at least fitness_loss and less than twice that: 10 takes away 10 to 19. It is
    // kept as an int because it may fall below zero before the floor is applied.
    int fitness = p.skill(SKILL_FITNESS) - (row.fitness_loss + random_below(row.fitness_loss));
    if (!knock) {
        p.available = 0;
        // The cap of 7 keeps 10 - injury_risk at 3 or more, which the career draw in
        // advance_injury relies on.
        if (p.injury_risk < 7) ++p.injury_risk;
    }
    p.injury_weeks = 255;
    p.recovery_stage = 0;
    // The floor is random, so a badly hit player ends up between 2 and 9.
    if (fitness < 10) fitness = 2 + random_below(8);
    p.set_skill(SKILL_FITNESS, static_cast<uint8_t>(fitness));
    return knock && fitness >= 30 ? 1 : 0;
}

// One step of an injury. Its order matters: the physio draw comes before any counter moves, and a
// pending diagnosis is handled before the normal count, because both use injury_weeks.
void advance_injury(int player) {
    Player* pp = player_at(player);
    if (!pp) return;
    Player& p = *pp;
    if (p.injury_length == 0) return;
    // A length without a kind has no stages to run, so it is cleared at once and the player is
    // available again.
    if (p.injury_kind == NO_INJURY) {
        p.injury_length = 0;
        p.available = 1;
        return;
    }
    const int club = p.club_index();
    const int manager = club >= 0 ? find_manager_of_club(club) : -1;
    // Under a manager without a physio about half of the steps are lost, which roughly doubles the
    // time out. Clubs without a human manager are not slowed.
    if (manager >= 0 && !manager_slots[static_cast<std::size_t>(manager)].has_physio && random_below(2) == 1) return;
    // This total is not cleared on recovery, so it adds up over several injuries and feeds the
    // complication test below.
    ++p.injured_weeks;
    const int kind = std::min<int>(p.injury_kind, INJURY_KINDS - 1);
    const int stage_weeks = INJURY_STAGE_WEEKS[static_cast<std::size_t>(kind)];

    if (p.diagnosis_pending) {
        p.injury_weeks = static_cast<uint8_t>(p.injury_weeks - 1);
        if (p.injury_weeks != 0) return;
        // The chance that his career ends grows with the risk: 3 in 7 at risk 3, and certain at
        // risk 7.
        if (random_below(10 - p.injury_risk) < 3) {
            end_career(player, p);
        } else {
            notify_manager(club, NOTICE_INJURY_DIAGNOSED, player);
            p.diagnosis_pending = 0;
            // Restarts the count one past the stage week, so the complication test at w ==
            // stage_weeks cannot come up again for this injury.
            p.injury_weeks = static_cast<uint8_t>(stage_weeks + 1);
        }
        return;
    }

    const int w = weeks_so_far(p) + 1;
    p.injury_weeks = static_cast<uint8_t>(w);
    const int length = p.injury_length;
    // Tested before the stages, so the last week clears the injury instead of setting a stage.
    if (w >= length) {
        p.injury_length = 0;
        p.injury_weeks = 0;
        p.recovery_stage = 0;
        p.injury_kind = NO_INJURY;
        p.available = 1;
        return;
    }
    // The first matching test wins, and weeks that match none keep their stage. Kind 15 has 4
    // stage weeks; with length 9 and no complication it goes to stage 1 in week 1, 4 in week 4, 5
    // in week 5, 2 in week 7 and 3 in week 8.
    if (kind >= 12) {
        if (w == 1) {
            p.recovery_stage = 1;
        } else if (w == length - 1) {
            p.recovery_stage = 3;
        } else if (w == stage_weeks) {
            p.recovery_stage = 4;
            if (p.injured_weeks > 30 && p.injury_risk > 2 &&
                random_below(100 - std::min<int>(p.injured_weeks, 75)) < 3) {
                p.diagnosis_pending = 1;
                notify_manager(club, NOTICE_INJURY_COMPLICATION, player);
                // From here injury_weeks is a countdown of 10 to 29 steps, and the weeks counted
                // so far are given up.
                p.injury_weeks = static_cast<uint8_t>(10 + random_below(20));
            }
        } else if (w == stage_weeks + 1) {
            p.recovery_stage = 5;
        } else if (w == length - stage_weeks + 2) {
            p.recovery_stage = 2;
        }
    } else if (kind >= 10) {
        // Here the stage equals the weeks left after week 1: two for length 3, one for length 2.
        if (length == 3 && w == 1)
            p.recovery_stage = 2;
        else if (length == 2 && w == 1)
            p.recovery_stage = 1;
    }
}

// Builds a message number from the kind's base, three numbers per stage, and one of three wordings
// chosen by personality. Kind 17 at stage 4 with personality 5 gives 1153 + 12 + 2 = 1167.
int get_injury_text(int player) {
    const Player* pp = player_at(player);
    if (!pp) return 0;
    const Player& p = *pp;
    if (p.diagnosis_pending) return INJURY_TEXT_DIAGNOSIS_PENDING;
    static constexpr int16_t BASES[INJURY_KINDS] = {1024, 1027, 1030, 1033, 1036, 1036, 1039, 1039, 1039,
                                                    1039, 1045, 1054, 1063, 1081, 1099, 1117, 1135, 1153,
                                                    1153, 1171, 1189, 1207, 1207, 1225, 1225, 1225};
    const int kind = std::min<int>(p.injury_kind, INJURY_KINDS - 1);
    int number = BASES[kind];
    if (kind >= 4 && kind <= 9 && p.injury_weeks == 1) number = 1042;
    // The cap of 5 keeps the number inside the 18 messages of a kind from 12 up, six stages of
    // three wordings.
    if (kind > 9) number += 3 * std::min<int>(p.recovery_stage, 5);
    return number + (p.personality / 2) % 3;
}

std::string describe_return_text(int player) {
    const Player* pp = player_at(player);
    if (!pp) return "";
    const Player& p = *pp;
    const int kind = p.injury_kind;
    if (kind <= 9) return "Soon";
    if (kind >= 12) {
        // Must come before the date is worked out, since injury_weeks is then a countdown and not
        // weeks so far.
        if (p.diagnosis_pending) return "Unknown";
        if (p.recovery_stage != 2 && p.recovery_stage != 3) return p.injury_length >= 6 ? "Months" : "Weeks";
    }
    // Kinds 10 and 11, and the later stages of the others, have a date.
    static constexpr std::string_view MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Rounds the day up to a multiple of 7, so 15 becomes 21 and 14 stays. With length 6 and 4
    // weeks done, day 15 leads to 21 + 14 = 35.
    const int next_week = (calendar.day + 6) / 7 * 7;
    DateRecord d{};
    date_of_day(d, next_week + 7 * (p.injury_length - std::max(weeks_so_far(p), 0)));
    std::string text = std::to_string(d.day_of_month);
    text += ' ';
    text += MONTHS[static_cast<std::size_t>(std::clamp<int32_t>(d.month, 0, 11))];
    text += '\n';
    text += std::to_string(d.year);
    return text;
}

void describe_return_time(int player, int x, int y) {
    const std::string text = describe_return_text(player);
    GameTextFont& font = game_text_font_seam.get();
    std::size_t start = 0;
    // Draws each part between line breaks on its own line. The <= lets an empty text still draw
    // one empty line, and the loop ends because start moves past the size after the last part.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        font.draw_line(x, y, std::string_view(text).substr(start, end - start));
        y += font.line_step();
        start = end + 1;
    }
}

}  // namespace vlm2
