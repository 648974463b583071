// The contract renewal and insurance dialogs on the headless host, opened as
// the card opens them: the offer's arrows and typed figures within their
// ranges, an accepted renewal, a refusal that changes nothing but the
// attempts, the six-week block, the unhappy player and every way out; the
// insurance buttons over the squad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/squad_membership.h"
#include "club/valuation.h"
#include "records/number_text.h"
#include "records/random.h"
#include "squad/contract_dialogs.h"
#include "squad/office.h"
#include "squad/player_card.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

const std::string YEARS_DOWN = click_at(404, 266) + "wait 20\n";
const std::string YEARS_UP = click_at(450, 266) + "wait 20\n";
const std::string WAGES_DOWN = click_at(374, 291) + "wait 20\n";
const std::string WAGES_UP = click_at(450, 291) + "wait 20\n";
const std::string WAGES_BOX = click_at(412, 291) + "wait 20\n";
const std::string YEARS_BOX = click_at(428, 266) + "wait 20\n";
const std::string OK = click_at(450, 320) + "wait 30\n";
const std::string CANCEL = click_at(190, 320) + "wait 30\n";
const std::string CLEAR_FIELD =
    "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
    "key backspace\nkey backspace\n";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
// Typed digits, one key each.
std::string typed(const std::string& digits) {
    std::string out;
    for (const char d : digits) out += std::string("key ") + d + "\n";
    return out;
}
// A figure typed into a box: Enter takes it and moves the entry on to the
// other box, where Esc ends the entry and keeps that box as it was.
std::string type_into(const std::string& box, const std::string& digits) {
    return box + CLEAR_FIELD + typed(digits) + "key enter\nwait 20\nkey esc\nwait 20\n";
}

std::string name_of(const Player& p) {
    return std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
}

class ContractDialogsTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        office_setup();
        Player& p = at_slot(SLOT);
        p.morale = 50;
        p.contract_weeks = 30;
        p.flags &= static_cast<uint8_t>(~PLAYER_TRANSFER_LISTED);
        current_slot().contract_offers[SLOT] = 0;
        current_slot().contract_refusal_weeks[SLOT] = 0;
    }
    int32_t player() { return own_club().squad[SLOT]; }
    void renew(const std::string& script) {
        add_script("wait 30\n" + script);
        contract_negotiation(player(), SLOT);
    }
    static constexpr int SLOT = 2;
    TextLog log;
};

TEST_F(ContractDialogsTest, ArrowsAndTypedFiguresStayInTheirRanges) {
    PlayerValuation wants{};
    value_player(&wants, at_slot(SLOT));
    struct Case {
        const char* name;
        std::string script;
        int32_t years, wage;  // -1: not checked
    };
    const std::vector<Case> cases = {
        {"years down from 1", type_into(YEARS_BOX, "1") + repeat(YEARS_DOWN, 3), 1, -1},
        {"years up past 5", repeat(YEARS_UP, 7), 5, -1},
        {"years typed 9", type_into(YEARS_BOX, "9"), 5, -1},
        {"years typed 0", type_into(YEARS_BOX, "0"), 1, -1},
        {"wages up by 100", type_into(WAGES_BOX, "1250") + repeat(WAGES_UP, 2), -1, 1450},
        {"wages down never below 0", type_into(WAGES_BOX, "150") + repeat(WAGES_DOWN, 3), -1, 0},
        {"Esc in a box keeps its figure", WAGES_BOX + CLEAR_FIELD + typed("1") + "key esc\nwait 20\n", -1,
         wants.wage_demand},
        {"an arrow clicked while typing takes the typed figure",
         WAGES_BOX + CLEAR_FIELD + typed("700") + "wait 20\n" + WAGES_DOWN, -1, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renew(c.script + "key esc\nwait 20\n");
        if (c.years >= 0) {
            EXPECT_EQ(renewal_offer().years, c.years);
        }
        if (c.wage >= 0) {
            EXPECT_EQ(renewal_offer().wage, c.wage);
        }
        // Nothing was offered.
        EXPECT_EQ(current_slot().contract_offers[SLOT], 0);
    }
    // Enter in the years box moves the entry on to the wages.
    renew(YEARS_BOX + "key enter\nwait 20\n" + CLEAR_FIELD + typed("2") +
          "key enter\nwait 20\nkey esc\nwait 20\nkey esc\n");
    EXPECT_EQ(renewal_offer().wage, 2);
}

TEST_F(ContractDialogsTest, TheOfferStartsAtTheDemands) {
    PlayerValuation wants{};
    value_player(&wants, at_slot(SLOT));
    renew("key esc\n");
    EXPECT_EQ(renewal_offer().years, wants.years_wanted);
    EXPECT_EQ(renewal_offer().wage, wants.wage_demand);
    EXPECT_EQ(renewal_offer().signing_fee, wants.signing_fee);
    EXPECT_TRUE(log.has_exact("Contract Negotiations"));
    EXPECT_TRUE(log.has_exact("Offer New Contract To - " + name_of(at_slot(SLOT))));
}

TEST_F(ContractDialogsTest, EveryWayOutEndsTheTalksWithoutAnOffer) {
    for (const std::string& way : {std::string("key esc\n"), std::string("key c\n"), CANCEL}) {
        SCOPED_TRACE(way);
        const int32_t weeks = at_slot(SLOT).contract_weeks;
        renew(way);
        EXPECT_EQ(current_slot().contract_offers[SLOT], 0);
        EXPECT_EQ(at_slot(SLOT).contract_weeks, weeks);
    }
}

TEST_F(ContractDialogsTest, AnAcceptedRenewalSetsTheContractAndLiftsMorale) {
    struct Case {
        int morale;
        int after;
    };
    for (const Case c : {Case{30, 70}, Case{60, 100}, Case{61, 100}}) {
        SCOPED_TRACE(c.morale);
        Player& p = at_slot(SLOT);
        p.morale = static_cast<uint8_t>(c.morale);
        p.wage = 100;  // an unhappy player talks while he is underpaid
        add_to_transfer_list(player());
        current_slot().asking_prices[SLOT] = 123'000;
        current_slot().contract_offers[SLOT] = 0;
        // Three years at the highest wage, with the O key.
        renew(YEARS_BOX + CLEAR_FIELD + typed("3") + "key enter\nwait 20\n" + CLEAR_FIELD + typed("999999") +
              "key enter\nwait 20\nkey esc\nwait 20\nkey o\nwait 30\n");
        EXPECT_EQ(p.contract_weeks, 3 * 52);
        EXPECT_EQ(p.wage, 999'999);
        EXPECT_EQ(p.morale, c.after);
        EXPECT_EQ(p.flags & PLAYER_TRANSFER_LISTED, 0);
        EXPECT_EQ(current_slot().asking_prices[SLOT], -1);
        EXPECT_EQ(current_slot().contract_offers[SLOT], 1);
    }
}

// A figure typed into the years box and sent by a click on Ok, with no
// Enter, is clamped as a typed one is: at the highest wage he signs for the
// clamped years.
TEST_F(ContractDialogsTest, YearsTypedAndSentByOkAreClampedToo) {
    struct Case {
        const char* typed;
        int32_t years;
    };
    for (const Case c : {Case{"9", 5}, Case{"0", 1}}) {
        SCOPED_TRACE(c.typed);
        Player& p = at_slot(SLOT);
        p.contract_weeks = 30;
        current_slot().contract_offers[SLOT] = 0;
        // The wage with Enter, which moves the entry on to the years box.
        renew(WAGES_BOX + CLEAR_FIELD + typed("999999") + "key enter\nwait 20\n" + CLEAR_FIELD + typed(c.typed) +
              "wait 20\n" + OK);
        EXPECT_EQ(renewal_offer().years, c.years);
        EXPECT_EQ(p.contract_weeks, c.years * 52);
        EXPECT_EQ(current_slot().contract_offers[SLOT], 1);
    }
}

TEST_F(ContractDialogsTest, ARefusalShowsWhyAndChangesOnlyTheAttempts) {
    Player& p = at_slot(SLOT);
    const int32_t weeks = p.contract_weeks, wage = p.wage;
    // Nothing a week: refused. The comment or the verdict waits for a key,
    // then the talks go on until Esc.
    renew(type_into(WAGES_BOX, "0") + OK + "key enter\nwait 30\nkey esc\n");
    EXPECT_EQ(current_slot().contract_offers[SLOT], 1);
    EXPECT_EQ(p.contract_weeks, weeks);
    EXPECT_EQ(p.wage, wage);
    const int32_t comment = player_comment_message(player());
    if (comment != 0) {
        ASSERT_FALSE(log.rendered.empty());
        EXPECT_EQ(log.rendered.back().number, comment);
    } else {
        EXPECT_TRUE(log.has(std::string(text_of(clubs[static_cast<std::size_t>(current_slot().club)].manager_name))))
            << log.all();
    }
    // The dialog was drawn again after the refusal.
    EXPECT_EQ(log.count_exact("Contract Negotiations"), 2);
}

TEST_F(ContractDialogsTest, TheFourthToSixthRefusedOfferBlocksTheTalks) {
    // One refused offer a sitting: Enter closes the refusal, then Esc ends
    // the talks, or closes the block's message once the block is set.
    const std::string ONE_OFFER = "key o\nwait 30\nkey enter\nwait 30\nkey esc\nwait 20\n";
    std::vector<int> blocked_at;
    for (int32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        seed_random(seed, nullptr);
        current_slot().contract_offers[SLOT] = 0;
        current_slot().contract_refusal_weeks[SLOT] = 0;
        int at = 0;
        for (int k = 1; k <= 6 && at == 0; ++k) {
            log.clear();
            renew(type_into(WAGES_BOX, "0") + ONE_OFFER);
            EXPECT_EQ(current_slot().contract_offers[SLOT], k);
            if (current_slot().contract_refusal_weeks[SLOT] != 0) {
                at = k;
                EXPECT_EQ(current_slot().contract_refusal_weeks[SLOT], RENEWAL_BLOCK_WEEKS);
                EXPECT_TRUE(log.has("The Player will not negotiate")) << log.all();
            }
        }
        EXPECT_GE(at, 4);
        EXPECT_LE(at, 6);
        blocked_at.push_back(at);
    }
    // A blocked player says so at once and hears no offer.
    log.clear();
    renew("key enter\nwait 20\n");
    EXPECT_TRUE(log.has("The Player will not negotiate"));
    EXPECT_FALSE(log.has_exact("Contract Negotiations"));
    // The draw decides: not every seed blocks at the same offer.
    EXPECT_NE(*std::min_element(blocked_at.begin(), blocked_at.end()),
              *std::max_element(blocked_at.begin(), blocked_at.end()));
}

TEST_F(ContractDialogsTest, AnUnhappyPlayerWillNotTalkWhenUnderpaid) {
    // A squad player, unhappy (morale enters the valuation), with a wage
    // whose 130 % is exactly his raw wage figure.
    int slot = -1;
    int32_t exact = 0;
    for (int s = 0; s < own_club().squad_size && slot < 0; ++s) {
        Player& p = at_slot(s);
        p.morale = 39;
        PlayerValuation v{};
        value_player(&v, p);
        for (int32_t w = v.basic_wage * 100 / 130 - 2; w <= v.basic_wage * 100 / 130 + 2; ++w)
            if (w > 100 && int64_t{w} * 130 / 100 == v.basic_wage) {
                slot = s;
                exact = w;
                break;
            }
    }
    ASSERT_GE(slot, 0) << "no raw wage figure that 130 % of a wage meets";
    struct Case {
        int morale;
        int32_t wage;
        bool talks;
    };
    const std::vector<Case> cases = {
        {39, exact, true}, {39, exact + 1, false}, {39, exact - 100, true}, {40, exact + 1000, true}};
    Player& p = at_slot(slot);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.morale) + " " + std::to_string(c.wage));
        p.morale = static_cast<uint8_t>(c.morale);
        p.wage = c.wage;
        current_slot().contract_refusal_weeks[slot] = 0;
        log.clear();
        add_script(c.talks ? "wait 30\nkey esc\n" : "wait 30\nkey enter\nwait 20\n");
        contract_negotiation(own_club().squad[slot], slot);
        EXPECT_EQ(log.has_exact("Contract Negotiations"), c.talks);
        EXPECT_EQ(log.has("The Player is unhappy at this"), !c.talks);
    }
}

class InsuranceTest : public ContractDialogsTest {
protected:
    void insure(const std::string& button) {
        add_script("wait 30\n" + button);
        insurance_dialog(player());
    }
    int insured_count() {
        int n = 0;
        for (int i = 0; i < own_club().squad_size; ++i) n += at_slot(i).insured != 0;
        return n;
    }
};

TEST_F(InsuranceTest, ButtonsInsureThePlayerOrTheSquad) {
    for (int i = 0; i < own_club().squad_size; ++i) at_slot(i).insured = 0;
    const int squad = own_club().squad_size;
    insure(click_at(320, 265));  // Insure All Team
    EXPECT_EQ(insured_count(), squad);
    // The costs: his value and the squad's sum, each a hundredth, the sum cut
    // to two leading digits.
    int64_t sum = 0;
    for (int i = 0; i < squad; ++i) sum += value_player(nullptr, at_slot(i));
    std::array<char, NUMBER_TEXT_SIZE> a{}, b{};
    const std::string own_cost(
        format_number(a, value_player(nullptr, at_slot(SLOT)) / 100, NUMBER_GROUPED | NUMBER_MONEY));
    const std::string team_cost(
        format_number(b, truncate_to_digits(static_cast<int32_t>(sum / 100), 2), NUMBER_GROUPED | NUMBER_MONEY));
    EXPECT_TRUE(log.has_exact("Costs " + own_cost + " (aprx) per year")) << log.all();
    EXPECT_TRUE(log.has_exact("Costs " + team_cost + " (aprx) per year")) << log.all();

    // The first button uninsures him, and names what it will do.
    log.clear();
    insure(click_at(320, 240));
    EXPECT_TRUE(log.has_exact("Uninsure " + name_of(at_slot(SLOT))));
    EXPECT_EQ(at_slot(SLOT).insured, 0);
    EXPECT_EQ(insured_count(), squad - 1);
    log.clear();
    insure(click_at(320, 240));
    EXPECT_TRUE(log.has_exact("Insure " + name_of(at_slot(SLOT))));
    EXPECT_EQ(at_slot(SLOT).insured, 1);

    // Cancel and Esc change nothing; Uninsure All Team clears every flag.
    insure(click_at(320, 315));
    insure("key esc\n");
    EXPECT_EQ(insured_count(), squad);
    insure(click_at(320, 290));
    EXPECT_EQ(insured_count(), 0);
}

TEST_F(InsuranceTest, TheCardOpensBothDialogs) {
    // New Contract (N) and Insurance (T) from the card, through its default dialogs.
    add_script("wait 30\nkey n\nwait 30\nkey esc\nwait 30\nkey t\nwait 30\n" + click_at(320, 265) +
               "wait 30\nkey esc\n");
    for (int i = 0; i < own_club().squad_size; ++i) at_slot(i).insured = 0;
    player_card(SLOT, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    EXPECT_TRUE(log.has_exact("Contract Negotiations"));
    EXPECT_EQ(insured_count(), own_club().squad_size);
}

}  // namespace
}  // namespace vlm2::test
