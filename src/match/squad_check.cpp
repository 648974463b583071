// The pre-match squad check and its Forfeit / Resign / Exit choice.
#include "match/squad_check.h"

#include <algorithm>

#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/team_selection.h"
#include "season/turn_prompts.h"

namespace vlm2 {

namespace {

// Decides whether the current manager may end his turn with the squad he has picked. The check
// counts banned and unfit players over the whole squad and again among the first 14, and those
// counts lead to going on, to a message that sends him back, or to the choice made here. A forfeit
// and a resignation leave their mark in the manager's slot (match_flag, leaving), since the
// returned 1 or 0 alone does not tell them from a plain yes or no.
int resign_or_choose(std::string_view message) {
    ManagerSlot& slot = current_slot();
    switch (turn_prompts().choose_squad_action(message)) {
        case SquadChoice::Forfeit:
            slot.match_flag = 1;
            return 1;
        case SquadChoice::Resign: {
            slot.news_count = 0;
            NewsItem item = blank_news_item();
            item.story1 = STORY_RESIGNED;
            item.story2 = STORY_RESIGNED_2;
            if (random_below(2) == 0)
                item.story3 = STORY_RESIGNED_CHANCE;
            else
                item.story3 = slot.confidence[2] <= 50 ? STORY_RESIGNED_LOW_CONFIDENCE : STORY_RESIGNED_PRAISED;
            // A negative opponent holds the club as its complement: -5 gives club 4.
            const int opponent = slot.opponent >= 0 ? slot.opponent : ~slot.opponent;
            item.club1 = static_cast<uint8_t>(slot.club);
            item.club2 = static_cast<uint8_t>(opponent);
            item.story2_args[0] = opponent;
            item.story3_args[0] = opponent;
            item.kind = 2;
            push_news(item);
            slot.leaving = 1;
            return 0;
        }
        case SquadChoice::Exit:
            break;
    }
    return 0;
}

}  // namespace

int check_match_squad() {
    ManagerSlot& slot = current_slot();
    if (slot.opponent == NO_OPPONENT) return 1;
    if (slot.club < 0 || slot.club >= ALL_CLUBS) return 1;
    const Club& club = clubs[slot.club];
    const int size = std::min<int>(club.squad_size, SQUAD_MAX);
    if (size < MATCH_SQUAD_MIN) return resign_or_choose(TEXT_NOT_ENOUGH_PLAYERS);

    int banned = 0, unfit = 0, banned_first = 0, unfit_first = 0;
    const auto table = players();
    for (int s = 0; s < size; ++s) {
        const int index = club.squad[s];
        if (index < 0 || index >= static_cast<int>(table.size())) continue;
        const Player& p = table[index];
        // Banned is tested first, so a player both banned and unfit counts once and is not
        // subtracted twice from available.
        if (p.matches_banned > 0) {
            ++banned;
            if (s < MATCH_SQUAD_MIN) ++banned_first;
        } else if (p.available == 0 || p.skill(SKILL_FITNESS) < MIN_FITNESS) {
            ++unfit;
            if (s < MATCH_SQUAD_MIN) ++unfit_first;
        }
    }
    const int available = size - banned - unfit;

    if (banned_first > 0) {
        if (available + unfit_first >= MATCH_SQUAD_MIN) {
            turn_prompts().message_box(TEXT_BANNED_PLAYER);
            return 0;
        }
        return resign_or_choose(TEXT_NO_FULL_TEAM);
    }
    if (unfit_first > 0) {
        if (available >= MATCH_SQUAD_MIN) {
            turn_prompts().message_box(TEXT_INJURED_PLAYER);
            return 0;
        }
        // With nobody banned in the first 14, this sum is 14 plus the fit reserves. 12 available
        // and 3 unfit make 15, so one fit reserve is still unused; 12 and 2 make 14, so none is
        // left.
        if (available + unfit_first > MATCH_SQUAD_MIN) {
            turn_prompts().message_box(TEXT_TOO_MANY_INJURED);
            return 0;
        }
        return 1;  // nobody fit to replace them: the unfit players play
    }
    return 1;
}

}  // namespace vlm2
