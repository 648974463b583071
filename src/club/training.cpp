// Team training, individual training and the training camp of the current
// manager's club.
#include "club/training.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"

namespace vlm2 {

// Turns the weekly plan and the days of a camp into team training levels, morale, fitness and
// skill points for the current manager's slot. The runs are joined by slot.training_factor and
// camp_bonus. Camp days can push training_factor below zero; apply_team_training moves that amount
// into camp_bonus and then stores the week's own percentage in the field;
// apply_individual_training scales each player's points by both and clears them. The team run must
// therefore come first. The plan copy and camp booking are unpacked from the slot's bytes, and
// changes to them last only once written back.
int32_t camp_bonus = 0;

namespace {

constexpr int FITNESS_INDEX = SKILL_FITNESS - 1;
// Ceiling for the skills other than fitness, which may reach 100.
constexpr int MAX_SKILL = 99;

// Rounds towards minus infinity, where plain division rounds towards zero: -10 gives -1. Otherwise
// a counter falling from 10 to -10 would seem to stay in the same thousand and move_level would
// miss the drop.
int floor_thousands(int32_t counter) { return counter >= 0 ? counter / 1000 : -((-counter + 999) / 1000); }

int16_t to_int16(int64_t value) {
    return static_cast<int16_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Adds to a level counter (saturating at the int16 range) and moves the level
// by one for every multiple of 1000 the counter passes.
void move_level(uint8_t& level, int16_t& counter, int32_t amount) {
    // The counter is not reduced when a thousand is passed; only the difference in thousands moves
    // the level. 950 plus 120 gives 1070 and one level up, and 20 off after that changes nothing.
    const int before = floor_thousands(counter);
    counter = to_int16(static_cast<int64_t>(counter) + amount);
    const int after = floor_thousands(counter);
    const int changed = std::clamp<int>(level + (after - before), 0, 100);
    level = static_cast<uint8_t>(changed);
}

// Days outside the season count as days without a match, so the team training can ask about day -1
// in the first week.
bool has_opponent(const ManagerSlot& slot, int day) {
    return day >= 0 && day < SEASON_DAYS && slot.club_calendar[day] != NO_OPPONENT;
}

// Null when the slot's club number is out of range; the callers then skip the squad, while the
// slot's own levels still move.
Club* managed_club(ManagerSlot& slot) {
    if (slot.club < 0 || slot.club >= ALL_CLUBS) return nullptr;
    return &clubs[static_cast<std::size_t>(slot.club)];
}

// An entry that points outside the player table gives null, which each caller skips. The place
// itself is not checked, so callers stay below squad_count.
Player* squad_player(const Club& club, int slot) {
    const int index = club.squad[slot];
    if (index < 0 || static_cast<std::size_t>(index) >= players().size()) return nullptr;
    return &players()[static_cast<std::size_t>(index)];
}

int squad_count(const Club& club) { return std::min<int>(club.squad_size, SQUAD_MAX); }

// Strain is zero or negative, and division truncates towards zero: -6 becomes -8 for characters 10
// and 15, -6 for 11 and 16, -4 for 13 and 18, and -2 for 14 and 19.
int32_t strain_for_character(int32_t strain, int character) {
    switch (character) {
        case 10:
        case 15:
            return strain * 4 / 3;
        case 11:
        case 16:
            return strain * 8 / 7;
        case 13:
        case 18:
            return strain * 3 / 4;
        case 14:
        case 19:
            return strain / 3;
        default:
            return strain;
    }
}

}  // namespace

int32_t character_training_factor(int character) {
    switch (character) {
        case 8:
            return 125;
        case 9:
            return 150;
        case 10:
            return 80;
        case 11:
            return 100;
        case 12:
            return 125;
        case 13:
            return 150;
        case 14:
            return 180;
        case 15:
            return 50;
        case 16:
            return 80;
        case 17:
            return 100;
        case 18:
            return 150;
        case 19:
            return 180;
        default:
            return 100;
    }
}

// Returns a copy, so a change reaches the slot only through write_plan_and_camp.
PlanCopyAndCamp read_plan_and_camp(const ManagerSlot& slot) {
    // The copy is byte for byte, so the build must stop if the struct and the slot's array ever
    // differ in size.
    static_assert(sizeof(PlanCopyAndCamp) == sizeof(slot.plan_copy_and_camp));
    PlanCopyAndCamp record;
    std::memcpy(&record, slot.plan_copy_and_camp, sizeof record);
    return record;
}

void write_plan_and_camp(ManagerSlot& slot, const PlanCopyAndCamp& record) {
    std::memcpy(slot.plan_copy_and_camp, &record, sizeof record);
}

namespace {

// The week's strain on the squad: each fit player's morale and fitness,
// then the club's team training level.
void strain_squad(Club& club, int32_t strain) {
    for (int s = 0; s < squad_count(club); ++s) {
        Player* p = squad_player(club, s);
        if (p == nullptr || !p->available || p->skills[FITNESS_INDEX] < 30) continue;
        const int morale = p->morale + strain_for_character(strain, p->character);
        p->morale = static_cast<uint8_t>(std::clamp(morale, 1, 100));
        int fitness = p->skills[FITNESS_INDEX];
        // Fitness falls only from a strain of -5 on: -4 costs nothing, -9 costs one point.
        if (strain < 0) fitness += strain / 5;
        p->skills[FITNESS_INDEX] = static_cast<uint8_t>(std::clamp(fitness, 5, 100));
    }
    // Subtracting a negative strain raises the level: 40 with a strain of -6 becomes 46. A week
    // without strain lets it slip by 0 to 2.
    const int value = strain < 0 ? club.team_training - strain : club.team_training - random_below(3);
    club.team_training = static_cast<uint8_t>(std::clamp(value, 0, 100));
}

// One notice of the week's candidates, drawn at random when the plan has
// stood unchanged for a while or many came up.
void push_training_notice(const std::array<bool, TRAINING_NOTICE_KINDS>& candidate, int weeks_unchanged, int heavy_day,
                          int overdone_kind, int neglected_kind) {
    int m = 0;
    for (bool c : candidate) m += c ? 1 : 0;
    // Both conditions need at least one candidate, so the draw below is never made from zero.
    if ((m > 0 && weeks_unchanged > 2) || m > 3) {
        int r = random_below(m);
        for (int c = 0; c < TRAINING_NOTICE_KINDS; ++c) {
            // The countdown runs only on candidates, because the first test short-circuits. With
            // kinds 1, 4 and 8 up and r at 1, kind 1 lowers r to 0 and kind 4 is sent.
            if (!candidate[static_cast<std::size_t>(c)] || r-- != 0) continue;
            const int32_t parameter = c == NOTICE_DAY_TOO_HEAVY    ? heavy_day
                                      : c == NOTICE_KIND_OVERDONE  ? overdone_kind
                                      : c == NOTICE_KIND_NEGLECTED ? neglected_kind
                                                                   : 0;
            push_notice(TRAINING_NOTICES[static_cast<std::size_t>(c)], parameter);
            break;
        }
    }
}

// Each coach's week: overwork with ten trainees or more (and the fax it
// brings), the team's run of results, and staleness after many weeks.
void coach_week(ManagerSlot& slot, int coaches, const std::array<int, 5>& trainees, bool all_defeats, bool all_wins) {
    for (int i = 0; i < coaches; ++i) {
        const int number = slot.coaches[i];
        if (number >= STAFF_POOL) continue;
        StaffMember& coach = slot.staff_pool[static_cast<std::size_t>(number)];
        const int t = trainees[static_cast<std::size_t>(i)];
        int morale = coach.morale;
        if (t >= 10) {
            // The penalty and the fax come when the count reaches 4, not while it stays there.
            if (coach.overwork_weeks < 4 && ++coach.overwork_weeks == 4) {
                coach.overworked = 1;
                morale -= 30;
                // Takes the first coach in order with fewer trainees, not the one with the fewest.
                // His number goes in the upper 16 bits of the fax parameter: 3 and 12 give 196620.
                int lighter = -1;
                for (int e = 0; e < coaches; ++e)
                    if (trainees[static_cast<std::size_t>(e)] < t) {
                        lighter = e;
                        break;
                    }
                if (lighter >= 0)
                    push_fax(FAX_COACH_OVERWORKED_NAMING + random_below(2), slot.coaches[lighter] * 65536 + number);
                else
                    push_fax(FAX_COACH_OVERWORKED + random_below(2), number);
            }
        } else if (coach.overwork_weeks > 0 && --coach.overwork_weeks == 0 && coach.overworked) {
            // The flag is set only at a count of 4, so it takes at least four lighter weeks to get
            // here. A coach whose count never reached 4 gets nothing back.
            coach.overworked = 0;
            morale += 25;
        }
        if (all_defeats && random_below(4) == 1) morale -= 5;
        if (all_wins && random_below(4) == 1) morale += 5;
        // Going back to 30 rather than 0 repeats the fax every 15 weeks and keeps the coach stale.
        // A new assignment through toggle_training_assignment resets the count to 0.
        if (++slot.coach_weeks[i] == 45) {
            slot.coach_weeks[i] = 30;
            push_fax(FAX_COACH_STALE, number);
        }
        // Week 21 costs 1 morale, week 25 and later ones 5.
        if (slot.coach_weeks[i] > 20)
            morale -= std::min(slot.coach_weeks[i] - 20, 5);
        else
            morale += 1;
        coach.morale = static_cast<uint8_t>(std::clamp(morale, 0, 99));
    }
}

// Squad place j's week with his coach: the points his training earns (the
// coach, the intensity, his character, age, load and the camp counted in),
// a skill raised when the progress passes a thousand, and the fatigue fax.
void train_player(ManagerSlot& slot, Club& club, int j, int coaches, const std::array<int, 5>& trainees, int32_t factor,
                  const PlanCopyAndCamp& camp) {
    // The low four bits hold the skill and the high four the coach's place, both counted from 1:
    // 0x35 is skill 5 with the third coach.
    const int s = slot.trainee_assignment[j] & 0x0F;
    const int place = slot.trainee_assignment[j] >> 4;
    if (s < 1 || s > 10 || place < 1 || place > coaches) return;
    Player* p = squad_player(club, j);
    if (p == nullptr || !p->available) return;
    const int number = slot.coaches[place - 1];
    if (number >= STAFF_POOL) return;
    const StaffMember& coach = slot.staff_pool[static_cast<std::size_t>(number)];
    const int t = trainees[static_cast<std::size_t>(place - 1)];
    const int k = s - 1;

    // start_value stays as it was in the first week on a skill, so training_note_grade can tell
    // whether the skill has risen since.
    if (slot.skill_in_training[j] == s) {
        ++slot.weeks_on_skill[j];
    } else {
        slot.skill_in_training[j] = static_cast<uint8_t>(s);
        slot.weeks_on_skill[j] = 1;
        slot.start_value[j] = p->skills[k];
    }
    slot.last_gain[j] = 0;

    // t includes this player, so a lone trainee gets the full points and each further one costs
    // three percent: a coach of rating 2 with ten trainees gives 133 * 73 / 100 = 97.
    int32_t points = COACH_RATING_POINTS[std::min<std::size_t>(coach.rating, 2)] * (103 - 3 * t) / 100;
    switch (slot.training_intensity[j]) {
        case 0:
            points /= 2;
            slot.hard_weeks[j] = 0;
            break;
        case 2: {
            // Counted before the test, so the fitness loss starts with 7 points in the seventh
            // hard week and grows to 15 a week. Any gentler week of training sets the count back
            // to 0.
            if (slot.hard_weeks[j] < 255) ++slot.hard_weeks[j];
            points *= 2;
            const int hard = slot.hard_weeks[j];
            if (hard > 6)
                p->skills[FITNESS_INDEX] =
                    static_cast<uint8_t>(std::max(p->skills[FITNESS_INDEX] - std::min(hard, 15), 1));
            p->morale = static_cast<uint8_t>(std::max(p->morale - 3, 1));
            break;
        }
        default:
            slot.hard_weeks[j] = 0;
            break;
    }
    points = points * character_training_factor(p->character) / 100;
    // Speciality 11 suits every skill; other coaches give 70 percent outside their own.
    if (coach.speciality != 11 && coach.speciality != k + 1) points = points * 70 / 100;
    // coach_week has already run, so this is the morale after this week's changes.
    if (coach.morale < 40)
        points = points * 80 / 100;
    else if (coach.morale < 70)
        points = points * 90 / 100;
    // Read after the hard-week loss above, so a player training fitness is raised from the reduced
    // value.
    const int skill = p->skills[k];
    if (coach.rating == 0 && skill > 60) points /= 4;
    if (coach.rating == 1 && skill > 80) points /= 2;

    int16_t& progress = slot.training_progress[j][progress_counter_of_skill(k)];
    // g counts the thousands already passed, and base is the skill without them. The higher the
    // base, the sooner training slows to a tenth: skill 63 with progress 13400 has g 13 and base
    // 50, which just meets the limit for bases 50 to 79.
    const int g = progress / 1000;
    const int base = skill - g;
    const bool slow = base < 20 ? g >= 25 : base < 50 ? g >= 20 : base < 80 ? g >= 13 : base < 100 ? g >= 8 : false;
    if (slow) points /= 10;
    if (p->age < 21) points = points * 5 / 4;
    if (p->age > 34) points /= 2;
    // The bonus counts only for the group that went to the camp: 90 points at 100 plus 18 percent
    // become 106.
    const bool went_to_camp = (camp.camp_first_team && j < 14) || (camp.camp_reserves && j >= 14);
    points = static_cast<int32_t>(static_cast<int64_t>(points) * (factor + (went_to_camp ? camp_bonus : 0)) / 100);
    const int load = slot.training_load[j];
    // The points drop sharply once the load passes 30: 31 leaves 29 percent, 45 leaves 15, and
    // from 50 on it stays at 10.
    if (load > 30) points = points * std::max(60 - load, 10) / 100;

    progress = to_int16(static_cast<int64_t>(progress) + points);
    if (skill < MAX_SKILL) slot.last_gain[j] = to_int16(points);
    // Progress keeps its total, so a rise is seen as a change of thousand: 960 plus 57 gives 1017
    // and takes g from 0 to 1.
    if (progress / 1000 != g) {
        int raised = skill + 1;
        if (p->age < 21 && random_below(2) == 0) ++raised;
        p->skills[k] = static_cast<uint8_t>(std::min(raised, k == FITNESS_INDEX ? 100 : MAX_SKILL));
    }
    // Fitness work below 100 adds no load. The limit of 45 to 51 varies with the squad place, so
    // players who started together do not all tire in the same week. After the fax the load is 30,
    // which gives full points again for one week.
    if (!(k == FITNESS_INDEX && p->skills[FITNESS_INDEX] != 100)) {
        if (slot.training_load[j] < 255) ++slot.training_load[j];
        if (slot.training_load[j] == 45 + j % 7) {
            slot.training_load[j] = 30;
            push_fax(FAX_PLAYER_FATIGUED + random_below(2), club.squad[j] * 65536 + number);
        }
    }
    for (int q = 0; q < 10; ++q)
        p->skills[q] = static_cast<uint8_t>(std::min<int>(p->skills[q], q == FITNESS_INDEX ? 100 : MAX_SKILL));
}

// A dismissed member of staff, unhappy enough, goes to the papers once his
// countdown runs out.
void report_dismissed_staff(ManagerSlot& slot) {
    // 255 means nobody is waiting. The field is emptied when the countdown ends, whether or not a
    // story appears, so each dismissal gets one chance.
    if (slot.dismissed_staff != 255) {
        if (slot.dismissal_countdown > 0) --slot.dismissal_countdown;
        if (slot.dismissal_countdown == 0) {
            const int number = slot.dismissed_staff;
            if (number < STAFF_POOL) {
                const int morale = slot.staff_pool[static_cast<std::size_t>(number)].morale;
                // A morale of 20 makes the story 79 percent likely, a morale of 50 only 49.
                if (morale <= 50 && random_below(100) > morale) {
                    const int r = random_below(2);
                    NewsItem item = blank_news_item();
                    item.kind = 2;
                    // The two stories belong together: r of 0 gives 537 and 538, r of 1 gives 539
                    // and 540.
                    item.story1 = STORY_DISMISSED_STAFF + 2 * r;
                    item.story2 = STORY_DISMISSED_STAFF + 1 + 2 * r;
                    item.story2_args[0] = number;
                    item.story3 = -1;
                    push_news(item);
                }
            }
            slot.dismissed_staff = 255;
        }
    }
}

}  // namespace

// Goes over the days twice, because the weight of a period depends on how often its kind occurs in
// the whole week: the first pass counts, the second adds up gains and strain.
void apply_team_training() {
    // Cleared before the early return, so an old bonus cannot outlive a run that does nothing
    // else.
    camp_bonus = 0;
    if (calendar.day == 0) return;
    ManagerSlot& slot = current_slot();
    Club* club = managed_club(slot);
    PlanCopyAndCamp copy = read_plan_and_camp(slot);

    std::array<bool, TRAINING_NOTICE_KINDS> candidate{};
    int heavy_day = 0, overdone_kind = 0, neglected_kind = 0;

    bool differs = false, planned = false;
    for (int j = 0; j < PLAN_DAYS; ++j)
        for (int p = 0; p < PLAN_PERIODS; ++p) {
            if (slot.training_plan[j][p] != copy.last_plan[j][p]) differs = true;
            if (slot.training_plan[j][p] != TRAINING_FREE_TIME) planned = true;
        }
    if (!planned && calendar.day > 28 && random_below(5) == 0) candidate[NOTICE_NO_PLAN] = true;
    if (!differs) {
        copy.weeks_unchanged = to_int16(copy.weeks_unchanged + 1);
    } else {
        std::memcpy(copy.last_plan, slot.training_plan, sizeof copy.last_plan);
        copy.weeks_unchanged = 0;
    }
    if (copy.weeks_unchanged > 8 && planned && random_below(2) == 0) candidate[NOTICE_SAME_PLAN] = true;

    // Row j is day j of the week just ended.
    const int first_day = calendar.day - PLAN_DAYS;
    std::array<bool, PLAN_DAYS> match_day{}, after_match{};
    for (int j = 0; j < PLAN_DAYS; ++j) {
        match_day[static_cast<std::size_t>(j)] = has_opponent(slot, first_day + j);
        after_match[static_cast<std::size_t>(j)] = has_opponent(slot, first_day + j - 1);
    }

    std::array<int, TRAINING_KINDS> periods{}, afternoon{};
    int busy = 0;
    for (int j = 0; j < PLAN_DAYS; ++j) {
        // Periods planned on a match day count for nothing: no gain, no strain and no individual
        // training.
        if (match_day[static_cast<std::size_t>(j)]) continue;
        for (int p = 0; p < PLAN_PERIODS; ++p) {
            const int kind = slot.training_plan[j][p] & 0x0F;
            ++periods[static_cast<std::size_t>(kind)];
            if (p >= 3) ++afternoon[static_cast<std::size_t>(kind)];
            if (kind != TRAINING_FREE_TIME) ++busy;
        }
    }
    int afternoon_load = 0;
    for (int k = 0; k < TRAINING_KINDS; ++k)
        if (k != TRAINING_FREE_TIME) afternoon_load += afternoon[static_cast<std::size_t>(k)];
    if (afternoon_load > 5 && random_below(4) == 0) candidate[NOTICE_AFTERNOONS_TOO_HARD] = true;

    // Must come before training_factor is overwritten. Three individual periods at a luxury
    // domestic camp take off 6 each, so -18 here becomes a bonus of 18.
    if (slot.training_factor < 0) camp_bonus = -slot.training_factor;

    // Percentages by number of individual periods: none gives 0, so without a camp bonus the
    // players earn no points that week.
    static constexpr int16_t INDIVIDUAL_FACTORS[] = {0, 25, 50, 75, 100, 110, 115};
    const int individual_periods = periods[TRAINING_INDIVIDUAL];
    slot.training_factor = INDIVIDUAL_FACTORS[std::min(individual_periods, 6)];
    if (individual_periods <= 2 && random_below(4) == 2) candidate[NOTICE_TOO_LITTLE_INDIVIDUAL] = true;

    int32_t strain = 0;
    std::array<int32_t, TRAINING_KINDS> weight{};
    std::array<bool, TRAINING_KINDS> trained{};
    for (int k = 0; k < TRAINING_KINDS; ++k) {
        if (k == TRAINING_FREE_TIME) continue;
        const int n = periods[static_cast<std::size_t>(k)];
        // The weight of a period falls as its kind is repeated; counts above 11 use the last
        // entry.
        weight[static_cast<std::size_t>(k)] = TRAINING_WEEK_WEIGHTS[static_cast<std::size_t>(std::min(n, 11))];
        trained[static_cast<std::size_t>(k)] = n > 0;
        if (n > 5) {
            strain -= n - 5;
            if (random_below(5) == 3) {
                candidate[NOTICE_KIND_OVERDONE] = true;
                overdone_kind = k;
            }
        }
    }

    std::array<int32_t, TRAINING_KINDS> gain{};
    int available_days = 0, rest_days = 0;
    for (int j = 0; j < PLAN_DAYS; ++j) {
        if (match_day[static_cast<std::size_t>(j)]) continue;
        ++available_days;
        std::array<int, TRAINING_KINDS> d{}, a{};
        int row_busy = 0;
        bool trained_afternoon = false;
        for (int p = 0; p < PLAN_PERIODS; ++p) {
            const int kind = slot.training_plan[j][p] & 0x0F;
            ++d[static_cast<std::size_t>(kind)];
            if (p >= 3) {
                ++a[static_cast<std::size_t>(kind)];
                if (kind != TRAINING_FREE_TIME) trained_afternoon = true;
            }
            if (kind != TRAINING_FREE_TIME) ++row_busy;
        }
        // Counted before the next test, so a free day after a match is a rest day, while a match
        // day is not.
        if (row_busy == 0) ++rest_days;
        // The day after a match brings no gain, yet its periods were counted above. A kind trained
        // only then neither rises nor decays.
        if (after_match[static_cast<std::size_t>(j)]) continue;
        if (trained_afternoon && random_below(6) == 5) candidate[NOTICE_AFTERNOON_ON_EASY_DAY] = true;
        for (int k = 0; k < TRAINING_KINDS; ++k) {
            const int dk = d[static_cast<std::size_t>(k)], ak = a[static_cast<std::size_t>(k)];
            // Three periods of a kind on separate mornings earn 3 * 66 = 198, all three in one
            // morning 66 * 250 / 100 = 165, and fewer if some fall in the afternoon.
            gain[static_cast<std::size_t>(k)] +=
                weight[static_cast<std::size_t>(k)] *
                TRAINING_DAY_FACTORS[static_cast<std::size_t>(dk)][static_cast<std::size_t>(ak)] / 100;
            if (k != TRAINING_FREE_TIME && dk >= 5) {
                // Five periods of one kind in a day cost 2, six cost 4.
                strain -= 2 * dk - 8;
                if (random_below(5) == 4) {
                    candidate[NOTICE_DAY_TOO_HEAVY] = true;
                    heavy_day = j;
                }
            }
        }
    }
    if (rest_days < 2 && random_below(8) == 4) candidate[NOTICE_TOO_FEW_REST_DAYS] = true;

    for (int k = 0; k < TRAINING_KINDS; ++k) {
        if (k == TRAINING_FREE_TIME) continue;
        uint8_t& level = slot.training_levels[k];
        int16_t& counter = slot.training_counters[k];
        if (trained[static_cast<std::size_t>(k)]) {
            // At level 100 the counter stands still too, so no gain piles up that the level cannot
            // show.
            if (level < 100) move_level(level, counter, gain[static_cast<std::size_t>(k)]);
        } else {
            if (level > 0) move_level(level, counter, -20);
            if (level < 20 && random_below(6) == 3) {
                candidate[NOTICE_KIND_NEGLECTED] = true;
                neglected_kind = k;
            }
        }
    }

    // With six days free of matches, 22 busy periods exceed the 18 allowed and add 4 to the
    // strain.
    if (busy > 3 * available_days) {
        strain -= busy - 3 * available_days;
        if (random_below(4) == 2) candidate[NOTICE_WEEK_TOO_BUSY] = true;
    }
    // Truncation can remove the strain: -5 becomes -2 or -1, but -1 becomes 0, and strain_squad
    // then treats the week as an easy one.
    strain /= 2 + random_below(2);

    if (club != nullptr) strain_squad(*club, strain);

    push_training_notice(candidate, copy.weeks_unchanged, heavy_day, overdone_kind, neglected_kind);
    write_plan_and_camp(slot, copy);
}

// The order matters: trainees are counted first because both later steps use the numbers, and the
// coaches come before the players because their new morale scales the points.
void apply_individual_training() {
    ManagerSlot& slot = current_slot();
    Club* club = managed_club(slot);
    const int32_t factor = slot.training_factor;
    const int coaches = std::clamp<int>(slot.coach_count, 0, 5);
    const int squad = club ? squad_count(*club) : 0;
    const PlanCopyAndCamp camp = read_plan_and_camp(slot);

    std::array<int, 5> trainees{};
    for (int j = 0; j < squad; ++j) {
        // Only the coach's place is tested, so an unavailable player still adds to his coach's
        // workload.
        const int place = slot.trainee_assignment[j] >> 4;
        if (place >= 1 && place <= coaches) ++trainees[static_cast<std::size_t>(place - 1)];
    }

    bool all_defeats = club != nullptr, all_wins = club != nullptr;
    if (club != nullptr)
        for (int r = 1; r < 6; ++r) {
            if (club->last_six[r] != RESULT_DEFEAT) all_defeats = false;
            if (club->last_six[r] != RESULT_WIN) all_wins = false;
        }

    coach_week(slot, coaches, trainees, all_defeats, all_wins);

    for (int j = 0; j < squad; ++j) train_player(slot, *club, j, coaches, trainees, factor, camp);

    report_dismissed_staff(slot);
    // Camp days subtract from this field, so it has to start from 0. With 100 left in it, 18 off
    // would leave 82, and the next team run would see no negative value and give no bonus.
    slot.training_factor = 0;
    camp_bonus = 0;
}

void apply_training_camp_day() {
    ManagerSlot& slot = current_slot();
    PlanCopyAndCamp camp = read_plan_and_camp(slot);
    const int day = calendar.day;
    if (!camp.camp_booked || day < camp.camp_first_day) return;
    if (day == camp.camp_first_day && camp.camp_location == 1) return;  // travelling abroad
    Club* club = managed_club(slot);
    // Gives 20, 40 or 60 at home and 33, 66 or 100 abroad. The points are ten times that, so at
    // 100 each trained period is worth a whole level.
    int f = (std::min<int>(camp.camp_facilities, 2) + 1) * 20;
    if (camp.camp_location == 1) f = f * 5 / 3;
    const int32_t points = std::min(10 * f, 1000);

    const int squad = club ? squad_count(*club) : 0;
    // Without a club, or with reserves only and 14 players or fewer, the range is empty, so the
    // loop never touches a null club.
    const int first = camp.camp_first_team ? 0 : 14;
    const int last = camp.camp_reserves ? squad : std::min(squad, 14);
    // A smaller divisor lifts more: with f at 60, a timetable camp adds 1 to 3, an intensive one 1
    // or 2 and a leisure one 1 to 4.
    auto lift_morale = [&](Player& p, int divisor) {
        p.morale = static_cast<uint8_t>(std::min(p.morale + random_below(f / divisor) + 1, 100));
    };
    for (int s = first; s < last; ++s) {
        Player* p = squad_player(*club, s);
        if (p == nullptr) continue;
        switch (camp.camp_purpose) {
            case 0:
                lift_morale(*p, 20);
                break;
            case 1:
                lift_morale(*p, 25);
                break;
            default:
                lift_morale(*p, 15);
                if (p->available && p->skills[FITNESS_INDEX] < 100)
                    p->skills[FITNESS_INDEX] =
                        static_cast<uint8_t>(std::min(p->skills[FITNESS_INDEX] + random_below(f / 20) + 1, 100));
                break;
        }
    }
    auto train_kind = [&](int kind) {
        if (slot.training_levels[kind] < 100)
            move_level(slot.training_levels[kind], slot.training_counters[kind], points);
    };
    if (camp.camp_purpose == 0) {
        const int row = day % 7;
        for (int p = 0; p < PLAN_PERIODS; ++p) {
            const int kind = slot.training_plan[row][p] & 0x0F;
            if (kind == TRAINING_INDIVIDUAL) slot.training_factor = to_int16(slot.training_factor - f / 10);
            train_kind(kind);
        }
    } else if (camp.camp_purpose == 1) {
        for (int i = 0; i < 6; ++i) train_kind(random_below(TRAINING_KINDS));
        slot.training_factor = to_int16(slot.training_factor - f / 5);
    }
    if (day >= camp.camp_last_day) {
        const int went = std::max(last - first, 0);
        // Multiplied in 64 bits and capped, so a large bill cannot overflow. Unavailable players
        // are charged for as well.
        pay_expense(static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(went) * camp.camp_cost_per_player,
                                                           std::numeric_limits<int32_t>::max())),
                    EXPENSE_MISCELLANEOUS);
        // Only the booking flag is cleared. The group flags stay in the record, where train_player
        // reads them to give the bonus to those who went.
        camp.camp_booked = 0;
        write_plan_and_camp(slot, camp);
    }
}

}  // namespace vlm2
