// The buying negotiation: the offer panel, its fields and buttons, the
// answer of the player and his club, the human seller's dialog and the
// purchase that keeps money, squads, lists, news and histories in step.
#include "squad/negotiation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "editions/edition.h"
#include "news/general_news.h"
#include "season/club_records.h"
#include "season/ledger.h"
#include "season/manager_slot.h"
#include "season/random.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/number_text.h"
#include "shell/ui/desk.h"
#include "shell/ui/dialog_buttons.h"
#include "shell/ui/message_box.h"
#include "shell/ui/screen_codes.h"
#include "shell/ui/text.h"
#include "shell/ui/text_field.h"
#include "shell/ui/widgets.h"
#include "squad/player_card.h"

namespace vlm2 {

namespace {

constexpr int32_t MEMORY_ENTRIES = 10;
constexpr int32_t PRICE_BLEND_WEEKS = 12;
constexpr int32_t WEEKS_PER_YEAR = 52;
constexpr int32_t TITLE_COLOUR = 11;
constexpr int32_t CLAUSE_OFF_COLOUR = 55;
constexpr int32_t ICON_DOWN = 24;
constexpr int32_t ICON_UP = 25;

// Field rows: label y, box x1, digits, lowest, highest, arrow step.
struct FieldRow {
    int32_t y;
    int32_t box_x1;
    int32_t digits;
    int32_t low;
    int32_t high;
    int32_t step;
    const char* label;
};
constexpr std::array<FieldRow, 6> FIELDS = {{
    {233, 415, 1, 1, 5, 1, "Contract"},
    {258, 385, 6, 0, 999'999, 100, "Wages"},
    {283, 355, 8, 0, 99'999'999, 1'000, "Signing Fee"},
    {308, 340, 9, 0, 999'999'999, 10'000, "Club Fee"},
    {335, 400, 2, 0, 50, 1, "Number of games"},
    {360, 340, 9, 0, 999'999'999, 10'000, "Extra Fee"},
}};
constexpr int32_t BOX_X2 = 441;
constexpr int32_t UP_ARROW_X = 444;

// Hot-spot ids: the four buttons, then a value box, down and up arrow per field.
enum ButtonId : int32_t { BUTTON_CANCEL = 1, BUTTON_VIEW = 2, BUTTON_NEXT = 3, BUTTON_OK = 4 };
constexpr int32_t BOX_ID = 10, DOWN_ID = 20, UP_ID = 30;
constexpr int32_t BUTTONS_Y = 389;

// The state the offer panel shares with its click callback.
struct Negotiation {
    int player = -1;
    TransferOffer offer;
    int32_t editing = FIELD_NONE;
    int32_t chosen = -1;
    bool has_club = false;
    bool ok_available = true;
    bool pressed_ok = false, pressed_cancel = false, pressed_view = false, pressed_next = false;
    bool pressed = false;
    int32_t extra_fee_cap = 0;
    std::array<HotspotButton, 1 + 4 + 18> table{};
};
Negotiation neg;

Player& player_ref(int n) { return players()[static_cast<std::size_t>(n)]; }

int32_t& field_value_ref(TransferOffer& o, int32_t field, int32_t& scratch) {
    switch (field) {
        case FIELD_WAGES:
            return o.wages;
        case FIELD_SIGNING_FEE:
            return o.signing_fee;
        case FIELD_CLUB_FEE:
            return o.club_fee;
        case FIELD_EXTRA_FEE:
            return o.extra_fee;
        default:
            return scratch;
    }
}
int32_t field_value(const TransferOffer& o, int32_t field) {
    switch (field) {
        case FIELD_YEARS:
            return o.years;
        case FIELD_WAGES:
            return o.wages;
        case FIELD_SIGNING_FEE:
            return o.signing_fee;
        case FIELD_CLUB_FEE:
            return o.club_fee;
        case FIELD_GAMES:
            return o.games;
        case FIELD_EXTRA_FEE:
            return o.extra_fee;
        default:
            return 0;
    }
}
void set_field(TransferOffer& o, int32_t field, int64_t value) {
    const FieldRow& row = FIELDS[static_cast<std::size_t>(field - 1)];
    int64_t high = row.high;
    if (field == FIELD_EXTRA_FEE) high = std::min<int64_t>(high, neg.extra_fee_cap);
    const auto v = static_cast<int32_t>(std::clamp<int64_t>(value, row.low, std::max<int64_t>(row.low, high)));
    if (field == FIELD_YEARS)
        o.years = static_cast<int16_t>(v);
    else if (field == FIELD_GAMES)
        o.games = static_cast<int16_t>(v);
    else {
        int32_t scratch = 0;
        field_value_ref(o, field, scratch) = v;
    }
}
int32_t last_field() { return neg.has_club ? FIELD_EXTRA_FEE : FIELD_CLUB_FEE; }
bool field_open(int32_t field) { return field <= FIELD_CLUB_FEE || neg.has_club; }

std::string names_of(int player) {
    const Player& p = player_ref(player);
    return std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
}
std::string manager_name_of_current() {
    return std::string(text_of(clubs[static_cast<std::size_t>(current_slot().club)].manager_name));
}
int club_of(const Player& p) { return p.club > 0 ? p.club - 1 : -1; }

void build_table(bool single) {
    std::size_t n = 0;
    auto add = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t id) {
        neg.table[n++] = HotspotButton{x1, y1, x2, y2, id, NO_HOT_KEY};
    };
    add(152, BUTTONS_Y, 227, BUTTONS_Y + 21, BUTTON_CANCEL);
    add(239, BUTTONS_Y, 314, BUTTONS_Y + 21, BUTTON_VIEW);
    if (!single) add(326, BUTTONS_Y, 401, BUTTONS_Y + 21, BUTTON_NEXT);
    add(413, BUTTONS_Y, 488, BUTTONS_Y + 21, BUTTON_OK);
    for (int32_t f = FIELD_YEARS; f <= FIELD_EXTRA_FEE; ++f) {
        const FieldRow& row = FIELDS[static_cast<std::size_t>(f - 1)];
        add(row.box_x1, row.y - 2, BOX_X2, row.y + 13, BOX_ID + f);
        add(row.box_x1 - 14, row.y, row.box_x1 - 2, row.y + 11, DOWN_ID + f);
        add(UP_ARROW_X, row.y, UP_ARROW_X + 12, row.y + 11, UP_ID + f);
    }
    neg.table[n] = HotspotButton{-1, 0, 0, 0, 0, NO_HOT_KEY};
}

std::array<DialogButton, 4> panel_buttons(bool single) {
    return {{
        {152, BUTTONS_Y, 227, BUTTONS_Y + 21, BUTTON_CANCEL, 0, single ? "Cancel" : "Drop Out"},
        {239, BUTTONS_Y, 314, BUTTONS_Y + 21, BUTTON_VIEW, 0, "View"},
        {326, BUTTONS_Y, 401, BUTTONS_Y + 21, BUTTON_NEXT, 0, "Next", !single},
        {413, BUTTONS_Y, 488, BUTTONS_Y + 21, BUTTON_OK, 0, "Ok", neg.ok_available},
    }};
}

void draw_value(int32_t field) {
    const FieldRow& row = FIELDS[static_cast<std::size_t>(field - 1)];
    draw_framed_box(row.box_x1, row.y - 2, BOX_X2, row.y + 13);
    if (!field_open(field)) {
        shade_rect(row.box_x1, row.y - 2, BOX_X2, row.y + 13);
        return;
    }
    std::array<char, NUMBER_TEXT_SIZE> text{};
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_right(format_number(text, field_value(neg.offer, field), NUMBER_GROUPED), 440, row.y);
}

void draw_offer_panel(const PlayerValuation& wants, bool single) {
    draw_panel(140, 66, 500, 414);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(manager_name_of_current(), 320, 72);
    draw_text_centred("Give your offer for - " + names_of(neg.player), 320, 92);
    set_colour(TITLE_COLOUR);
    draw_text("The Player Wants:", 160, 118);
    set_colour(DIALOG_TEXT_COLOUR);
    const std::array<const char*, 4> want_labels = {"Contract", "Wages", "Signing Fee", "Club Fee"};
    const std::array<int32_t, 4> want_values = {wants.years_wanted, wants.wage_demand, wants.signing_fee,
                                                neg.has_club ? wants.transfer_value : 0};
    std::array<char, NUMBER_TEXT_SIZE> text{};
    for (std::size_t i = 0; i < 4; ++i) {
        const int32_t y = 138 + 16 * static_cast<int32_t>(i);
        draw_text(want_labels[i], 180, y);
        draw_text_right(format_number(text, want_values[i], NUMBER_GROUPED), 440, y);
    }
    draw_text("yrs", 446, 138);
    set_colour(TITLE_COLOUR);
    draw_text("You Offer", 160, 210);
    for (int32_t f = FIELD_YEARS; f <= FIELD_EXTRA_FEE; ++f) {
        const FieldRow& row = FIELDS[static_cast<std::size_t>(f - 1)];
        set_colour(field_open(f) ? DIALOG_TEXT_COLOUR : CLAUSE_OFF_COLOUR);
        draw_text(row.label, 180, row.y);
        draw_icon(ICON_DOWN, row.box_x1 - 14, row.y);
        draw_icon(ICON_UP, UP_ARROW_X, row.y);
        draw_value(f);
    }
    const auto buttons = panel_buttons(single);
    draw_dialog_buttons(buttons);
    present_screen();
    set_pointer_arrow();
}

// The typed digits of a field, kept within its limits.
void store_text(int32_t field, const char* text) {
    if (field == FIELD_NONE || !text) return;
    set_field(neg.offer, field, std::strtoll(text, nullptr, 10));
}

void remember_for_all(int player) { remember_refusal(player); }

}  // namespace

bool negotiation_blocked(int player) {
    const ManagerSlot& ms = current_slot();
    for (int i = 0; i < MEMORY_ENTRIES; ++i)
        if (ms.negotiation_players[i] == player && ms.refusal_weeks[i] != 0) return true;
    return false;
}

void remember_refusal(int player) {
    ManagerSlot& ms = current_slot();
    for (int i = 0; i < MEMORY_ENTRIES; ++i) {
        if (ms.negotiation_players[i] != player) continue;
        ++ms.approaches[i];
        const int32_t draw = random_below(3);
        const int32_t threshold = 3 + draw;
        if (threshold <= ms.approaches[i]) ms.refusal_weeks[i] = NEGOTIATION_BLOCK_WEEKS;
        return;
    }
    for (int i = MEMORY_ENTRIES - 1; i > 0; --i) {
        ms.negotiation_players[i] = ms.negotiation_players[i - 1];
        ms.approaches[i] = ms.approaches[i - 1];
        ms.refusal_weeks[i] = ms.refusal_weeks[i - 1];
    }
    ms.negotiation_players[0] = player;
    ms.approaches[0] = 1;
    ms.refusal_weeks[0] = 0;
}

void show_offer_verdict() {
    std::string text = manager_name_of_current() + "\n";
    if (offer_verdict == VERDICT_REFUSES_DIVISION) {
        // The division as it reads after "in": "the Premiership".
        const int d = clubs[static_cast<std::size_t>(current_slot().club)].division;
        std::string division(d >= 0 && d < DIVISIONS ? EDITION.division_names_article[static_cast<std::size_t>(d)]
                                                     : "");
        if (division.starts_with("The ")) division[0] = 't';
        text += names_of(desk_state().approach_player) + " refuses to play\nin " + division;
    } else {
        text += offer_verdict_text(offer_verdict, desk_state().approach_player, current_slot().club);
    }
    message_box(text);
}

int ask_human_seller(int player, int32_t loan_weeks, const TransferOffer& offer) {
    const Player& p = player_ref(player);
    const int seller_club = club_of(p);
    const std::string buyer(text_of(clubs[static_cast<std::size_t>(current_slot().club)].name));
    for (;;) {
        draw_panel(160, 100, 480, 316);
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text_centred(text_of(clubs[static_cast<std::size_t>(seller_club)].manager_name), 320, 107);
        set_colour(HIGHLIGHT_COLOUR);
        draw_text_centred(buyer + (loan_weeks == 0 ? " wish to buy" : " wish to loan"), 320, 132);
        set_colour(29);
        draw_text_centred(names_of(player), 320, 157);
        set_colour(TITLE_COLOUR);
        std::array<char, NUMBER_TEXT_SIZE> money{};
        const std::string fee(format_number(money, offer.club_fee, NUMBER_GROUPED | NUMBER_MONEY));
        if (loan_weeks != 0) {
            draw_text_centred("For " + std::to_string(loan_weeks) + " weeks.", 320, 190);
        } else if (offer.games > 0 && offer.extra_fee > 0) {
            draw_text_centred("They offer you " + fee + " plus", 320, 182);
            std::array<char, NUMBER_TEXT_SIZE> extra{};
            draw_text_centred(std::string(format_number(extra, offer.extra_fee, NUMBER_GROUPED | NUMBER_MONEY)) +
                                  " after " + std::to_string(offer.games) + (offer.games == 1 ? " game." : " games."),
                              320, 198);
        } else {
            draw_text_centred("They offer you " + fee, 320, 190);
        }
        const std::array<DialogButton, 3> buttons = {{
            {220, 227, 420, 248, 0, 'V', "View Player"},
            {220, 257, 420, 278, 1, 'A', "Accept Offer"},
            {220, 287, 420, 308, 2, 'R', "Reject Offer"},
        }};
        draw_dialog_buttons(buttons);
        present_screen();
        set_pointer_arrow();
        const int32_t id = run_dialog_buttons(buttons, true);
        if (id == 0) {
            player_card(player, CARD_MODE_NO_BAR, CARD_CONTEXT_NO_RESTORE);
            continue;
        }
        set_pointer_busy();
        if (id != 1) return 0;
        if (clubs[static_cast<std::size_t>(seller_club)].squad_size >= SELLER_MIN_SQUAD) return 1;
        message_box(loan_weeks == 0 ? "The board won't allow the sale\nof anymore players until we have\n a decent "
                                      "size squad."
                                    : "The board won't allow the loaning\nof anymore players until we have\n a "
                                      "decent size squad.");
        return 0;
    }
}

bool offer_edit_click(const char* text) {
    store_text(neg.editing, text);
    neg.chosen = -1;
    const int32_t id = hit_button_table(neg.table.data());
    auto press = [](bool& flag) {
        flag = true;
        neg.pressed = true;
    };
    if (id >= UP_ID + FIELD_YEARS && id <= UP_ID + FIELD_EXTRA_FEE) {
        const int32_t f = id - UP_ID;
        if (field_open(f))
            set_field(neg.offer, f,
                      static_cast<int64_t>(field_value(neg.offer, f)) + FIELDS[static_cast<std::size_t>(f - 1)].step);
    } else if (id >= DOWN_ID + FIELD_YEARS && id <= DOWN_ID + FIELD_EXTRA_FEE) {
        const int32_t f = id - DOWN_ID;
        if (field_open(f))
            set_field(neg.offer, f,
                      static_cast<int64_t>(field_value(neg.offer, f)) - FIELDS[static_cast<std::size_t>(f - 1)].step);
    } else if (id >= BOX_ID + FIELD_YEARS && id <= BOX_ID + FIELD_EXTRA_FEE) {
        if (field_open(id - BOX_ID)) neg.chosen = id - BOX_ID;
    } else if (id == BUTTON_OK) {
        if (neg.ok_available) press(neg.pressed_ok);
    } else if (id == BUTTON_CANCEL) {
        press(neg.pressed_cancel);
    } else if (id == BUTTON_VIEW) {
        press(neg.pressed_view);
    } else if (id == BUTTON_NEXT) {
        press(neg.pressed_next);
    }
    return true;
}

namespace {

// The purchase by the current manager; false when it did not go through
// (the seller said no, or the money was refused) and the turn goes on.
bool buy_player(int player, const TransferOffer& o) {
    Player& p = player_ref(player);
    const int old_club = club_of(p);
    const int buyer_club = current_slot().club;
    const int32_t cost = o.signing_fee + o.club_fee;
    const bool clause = o.games > 0 && o.extra_fee > 0;
    const int32_t recorded_fee = o.club_fee + (clause ? o.extra_fee : 0);

    const int seller = old_club >= 0 ? find_manager_of_club(old_club) : -1;
    if (seller >= 0) {
        if (ask_human_seller(player, 0, o) == 0) return false;
        // The seller is paid only when the buyer's payment is sure to go through.
        if (!can_afford(cost)) {
            message_box(manager_name_of_current() + "\nYou cannot afford this.");
            return false;
        }
    }
    if (!pay_expense(cost, EXPENSE_TRANSFER_FEES)) {
        message_box(manager_name_of_current() + "\nYou cannot afford this.");
        return false;
    }
    if (seller >= 0) {
        CurrentManagerScope as_seller(seller);
        receive_income(o.club_fee, INCOME_TRANSFER_FEES);
        log_manager_transfer(player, recorded_fee, SOLD_OR_LOANED_OUT);
    }
    report_record_purchase(player, truncate_to_digits(recorded_fee, 3));
    p.contract_weeks = static_cast<int16_t>(o.years * WEEKS_PER_YEAR);
    p.wage = o.wages;
    push_transfer_news(player, old_club, buyer_club, recorded_fee);
    log_manager_transfer(player, recorded_fee, 0);
    p.selling_club = static_cast<int16_t>(old_club);
    if (old_club >= 0) {
        // A favour bought from the old club is spent by the purchase.
        Club& oc = clubs[static_cast<std::size_t>(old_club)];
        if ((oc.bribery & 0x3F) == current_manager) oc.bribery &= static_cast<uint8_t>(~0x40);
        remove_from_club(player);
    }
    add_to_club(player, buyer_club, recorded_fee);
    if (clause) {
        p.games_clause = static_cast<uint8_t>(o.games);
        p.extra_fee = o.extra_fee;
    } else {
        p.games_clause = 255;
        p.extra_fee = 0;
    }
    message_box(manager_name_of_current() + "\n" + names_of(player) + " joins your team.");
    ManagerSlot& ms = current_slot();
    ms.last_signing = player;
    const int slot = squad_slot_of_player(buyer_club, player);
    if (slot >= 0) {
        ms.purchase_fee[slot] = o.club_fee;
        ms.signing_weight[slot] = PRICE_BLEND_WEEKS;
    }
    return true;
}

// One bidder's turns until the screen ends.
void run_bidding(const PlayerValuation& wants) {
    const bool single = true;
    neg.ok_available = true;
    neg.editing = FIELD_NONE;
    bool redraw = true;
    for (;;) {
        if (negotiation_blocked(neg.player)) {
            message_box(manager_name_of_current() + "\nThe Player will not negotiate\nwith you anymore at the moment");
            return;
        }
        if (redraw) {
            build_table(single);
            draw_offer_panel(wants, single);
            redraw = false;
        }
        neg.pressed = neg.pressed_ok = neg.pressed_cancel = neg.pressed_view = neg.pressed_next = false;
        if (neg.editing != FIELD_NONE) {
            const FieldRow& row = FIELDS[static_cast<std::size_t>(neg.editing - 1)];
            std::array<char, 12> text{};
            const std::string start = std::to_string(field_value(neg.offer, neg.editing));
            std::copy(start.begin(), start.end(), text.begin());
            set_colour(DIALOG_TEXT_COLOUR);
            const int by_click = edit_text_field(text, row.digits, row.box_x1 + 1, row.y - 1, BOX_X2 - 1, row.y + 12,
                                                 TITLE_COLOUR, TEXT_FIELD_DIGITS, offer_edit_click, false);
            if (desk_state().room == 255) return;
            const int32_t field = neg.editing;
            if (by_click) {
                neg.editing = neg.chosen >= 1 ? neg.chosen : FIELD_NONE;
            } else {
                store_text(field, text.data());
                if (text_field_flags().esc)
                    neg.editing = FIELD_NONE;
                else
                    neg.editing = field >= last_field() ? FIELD_YEARS : field + 1;
            }
            draw_value(field);
            present_screen();
            if (!neg.pressed) continue;
        } else {
            const int32_t code = poll_input();
            if (desk_script_ended(code)) return;
            if (code != INPUT_LEFT_PRESS) continue;
            offer_edit_click(nullptr);
            if (neg.chosen >= 1) {
                neg.editing = neg.chosen;
                continue;
            }
            if (!neg.pressed) {
                for (int32_t f = FIELD_YEARS; f <= FIELD_EXTRA_FEE; ++f) draw_value(f);
                present_screen();
                continue;
            }
        }
        if (neg.pressed_cancel) return;
        if (neg.pressed_view) {
            player_card(neg.player, CARD_MODE_NO_BAR, CARD_CONTEXT_NO_RESTORE);
            redraw = true;
            continue;
        }
        if (!neg.pressed_ok) continue;
        const TransferOffer& o = neg.offer;
        if (answer_offer(neg.player, o.years, o.wages, o.signing_fee, o.club_fee, o.games, o.extra_fee,
                         current_slot().club) == 0) {
            show_offer_verdict();
            remember_for_all(neg.player);
            redraw = true;
            continue;
        }
        const Club& own = clubs[static_cast<std::size_t>(current_slot().club)];
        if (own.squad_size + own.out_on_loan >= SQUAD_LIMIT_WITH_LOANS) {
            message_box(manager_name_of_current() + "\nYou Have Too Many Players");
            return;
        }
        if (buy_player(neg.player, o)) return;
        redraw = true;
    }
}

}  // namespace

void transfer_negotiation_screen() {
    DeskState& desk = desk_state();
    const int remembered = current_manager;
    desk.hotspot = desk.follow_up_hotspot;
    const int player = desk.approach_player;
    if (player < 0 || static_cast<std::size_t>(player) >= players().size()) return;
    const Player& p = player_ref(player);
    const int own = current_slot().club;
    if (club_of(p) == own || p.loan_owner == own) {
        message_box("You Cannot Buy Players\nFrom Your Own Team");
        return;
    }
    neg = Negotiation{};
    neg.player = player;
    neg.has_club = club_of(p) >= 0;
    PlayerValuation wants{};
    value_player(&wants, p);
    neg.extra_fee_cap = wants.transfer_value;
    neg.offer.years = static_cast<int16_t>(std::clamp(wants.years_wanted, 1, 5));
    neg.offer.wages = wants.wage_demand;
    neg.offer.signing_fee = wants.signing_fee;
    neg.offer.club_fee = neg.has_club ? wants.transfer_value : 0;

    // A player who will not play in the bidder's division says so before any offer.
    if (answer_offer(player, neg.offer.years, neg.offer.wages, neg.offer.signing_fee, neg.offer.club_fee, 0, 0, own) ==
            0 &&
        offer_verdict == VERDICT_REFUSES_DIVISION) {
        show_offer_verdict();
        current_manager = remembered;
        return;
    }
    run_bidding(wants);
    current_manager = remembered;
}

}  // namespace vlm2
