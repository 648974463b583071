// The buying negotiation: the choice of bidders, the offer panel with its
// fields and buttons taken in turns by each bidder, the answer of the player
// and his club, the pick among several acceptable offers, the human seller's
// dialog and the purchase that keeps money, squads, lists, news and histories
// in step.
#include "squad/negotiation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "club/manager_deals.h"
#include "club/offers.h"
#include "club/transfer_money.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "records/random.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"
#include "squad/market_lists.h"
#include "squad/player_card.h"

namespace vlm2 {

namespace {

// Takes a purchase from the choice of bidders to the finished transfer. The screen function resets
// the shared state neg, lets the approaching manager invite others and gives each bidder an offer
// equal to the player's demands. A loop then runs the turns: clicks, including those made while a
// number is being typed, go through offer_edit_click, which changes the offer or sets a flag for
// the loop to act on. Ok has the offers judged and may lead to the purchase. The current manager
// must follow neg.turn, because names, clubs and answers are taken from the current manager's
// slot.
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
// Row f - 1 belongs to field id f, so the order must match the FIELD_ ids from years to extra fee.
// No highest value has more digits than its box accepts: 999'999 for wages fits in 6.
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
// A field's spots are these bases plus its id: field 2 has box 12, down arrow 22 and up arrow 32.
// Steps of ten keep the groups apart from each other and from the four buttons.
constexpr int32_t BOX_ID = 10, DOWN_ID = 20, UP_ID = 30;
constexpr int32_t BUTTONS_Y = 389;

// The bidder panel: one toggle per eligible manager, then its three buttons.
constexpr int32_t BIDDER_TOGGLE_ID = 100;
constexpr int32_t BUTTON_HEIGHT = 21;

// The state the offer panel shares with its click callback.
struct Negotiation {
    int player = -1;
    // Both arrays are indexed by manager slot, not by the order of bidding.
    std::array<TransferOffer, MANAGER_SLOTS> offers{};
    std::array<bool, MANAGER_SLOTS> bidding{};
    // Must equal the number of true entries in bidding while turns are running; open_bidding
    // counts them and drop_out lowers both together.
    int32_t bidders = 0;
    int turn = 0;  // the manager slot of the bidder whose turn it is
    // New turns still to come before Ok may be pressed.
    int32_t turns_before_ok = 0;
    // The field being typed into, whereas chosen is the value box hit by the latest click, or -1
    // when it hit none.
    int32_t editing = FIELD_NONE;
    int32_t chosen = -1;
    // False for a player without a club, which closes the games and extra fee fields and sets the
    // club fee demand to 0.
    bool has_club = false;
    bool ok_available = true;
    bool pressed_ok = false, pressed_cancel = false, pressed_view = false, pressed_next = false;
    bool pressed = false;
    int32_t extra_fee_cap = 0;
    // Room for the fullest case: four buttons, three spots for each of six fields, and the end
    // mark.
    std::array<HotspotButton, 1 + 4 + 18> table{};
};
Negotiation neg;

TransferOffer& turn_offer() { return neg.offers[static_cast<std::size_t>(neg.turn)]; }
bool single_bidder() { return neg.bidders == 1; }

// No range check: transfer_negotiation_screen tests the player number before the bidding uses it.
Player& player_ref(int n) { return players()[static_cast<std::size_t>(n)]; }

// The offer's money field (wages and the three fees), null for the years
// and the games, which are kept in 16 bits.
template <class Offer>
auto money_field(Offer& o, int32_t field) -> decltype(&o.wages) {
    switch (field) {
        case FIELD_WAGES:
            return &o.wages;
        case FIELD_SIGNING_FEE:
            return &o.signing_fee;
        case FIELD_CLUB_FEE:
            return &o.club_fee;
        case FIELD_EXTRA_FEE:
            return &o.extra_fee;
        default:
            return nullptr;
    }
}
int32_t field_value(const TransferOffer& o, int32_t field) {
    if (field == FIELD_YEARS) return o.years;
    if (field == FIELD_GAMES) return o.games;
    // For a const offer money_field yields a pointer to const, so reading and writing share one
    // switch.
    const int32_t* money = money_field(o, field);
    return money ? *money : 0;
}
// Typed numbers and arrow steps both pass through here, so one set of limits holds for both. Wages
// of 50 lowered by a step of 100 become 0, and an extra fee of 500,000 under a cap of 300,000
// becomes 300,000.
void set_field(TransferOffer& o, int32_t field, int64_t value) {
    const FieldRow& row = FIELDS[static_cast<std::size_t>(field - 1)];
    int64_t high = row.high;
    if (field == FIELD_EXTRA_FEE) high = std::min<int64_t>(high, neg.extra_fee_cap);
    // The upper limit is raised to at least the lower one, because std::clamp requires its limits
    // in order and the extra fee cap comes from a valuation.
    const auto v = static_cast<int32_t>(std::clamp<int64_t>(value, row.low, std::max<int64_t>(row.low, high)));
    if (field == FIELD_YEARS)
        o.years = static_cast<int16_t>(v);
    else if (field == FIELD_GAMES)
        o.games = static_cast<int16_t>(v);
    else if (int32_t* money = money_field(o, field))
        *money = v;
}
// The field after which typing wraps round to the years; without a club the two closed fields are
// skipped.
int32_t last_field() { return neg.has_club ? FIELD_EXTRA_FEE : FIELD_CLUB_FEE; }
bool field_open(int32_t field) { return field <= FIELD_CLUB_FEE || neg.has_club; }

std::string names_of(int player) {
    const Player& p = player_ref(player);
    return std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
}
std::string manager_name_of_current() {
    return std::string(text_of(clubs[static_cast<std::size_t>(current_slot().club)].manager_name));
}
// Player::club counts from 1, with 0 or less for no club, while clubs[] counts from 0: a stored 5
// becomes 4.
int club_of(const Player& p) { return p.club > 0 ? p.club - 1 : -1; }

// Has to be rebuilt when the number of bidders changes, since Next has a spot only while several
// bid. Closed fields keep their spots, and offer_edit_click ignores clicks on them.
void build_table() {
    const bool single = single_bidder();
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
    // The entry with x1 of -1 ends the table, which is handed over as a bare pointer without a
    // length. It lands at index 22 with several bidders and at 21 with one.
    neg.table[n] = HotspotButton{-1, 0, 0, 0, 0, NO_HOT_KEY};
}

// The rectangles must agree with those in build_table: these are what the user sees, those are
// what a click hits.
std::array<DialogButton, 4> panel_buttons() {
    const bool single = single_bidder();
    return {{
        {152, BUTTONS_Y, 227, BUTTONS_Y + 21, BUTTON_CANCEL, 0, single ? "Cancel" : "Drop Out"},
        {239, BUTTONS_Y, 314, BUTTONS_Y + 21, BUTTON_VIEW, 0, "View"},
        {326, BUTTONS_Y, 401, BUTTONS_Y + 21, BUTTON_NEXT, 0, "Next", !single},
        {413, BUTTONS_Y, 488, BUTTONS_Y + 21, BUTTON_OK, 0, "Ok", neg.ok_available},
    }};
}

// The box is drawn anew first, which wipes the old digits; a closed field is then shaded and gets
// no number.
void draw_value(int32_t field) {
    const FieldRow& row = FIELDS[static_cast<std::size_t>(field - 1)];
    draw_framed_box(row.box_x1, row.y - 2, BOX_X2, row.y + 13);
    if (!field_open(field)) {
        shade_rect(row.box_x1, row.y - 2, BOX_X2, row.y + 13);
        return;
    }
    std::array<char, NUMBER_TEXT_SIZE> text{};
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_right(format_number(text, field_value(turn_offer(), field), NUMBER_GROUPED), 440, row.y);
}

void draw_offer_panel(const PlayerValuation& wants) {
    draw_panel(140, 66, 500, 414);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(manager_name_of_current(), 320, 72);
    draw_text_centred("Give your offer for - " + names_of(neg.player), 320, 92);
    // The two headings in their dark colour on light bands.
    draw_heading_band(155, 116, 300, 131);
    draw_heading_band(155, 208, 300, 223);
    set_colour(TITLE_COLOUR);
    draw_text("The Player Wants:", 160, 118);
    set_colour(DIALOG_TEXT_COLOUR);
    const std::array<const char*, 4> want_labels = {"Contract", "Wages", "Signing Fee", "Club Fee"};
    // Must stay in the order of the labels above. The club fee demand is 0 without a club, as it
    // is in the opening offer.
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
    const auto buttons = panel_buttons();
    draw_dialog_buttons(buttons);
    present_screen();
    set_pointer_arrow();
}

// The typed digits of a field, kept within its limits.
void store_text(int32_t field, const char* text) {
    // Null text comes from clicks made while no field is being typed. An emptied box reads as 0
    // and is then lifted to the field's lowest value, so an empty contract becomes 1 year.
    if (field == FIELD_NONE || !text) return;
    set_field(turn_offer(), field, std::strtoll(text, nullptr, 10));
}

// The strip of the navigation bar, darkened while the bar is not offered.
void darken_nav_strip() {
    // The clip area is widened for the shading, since a narrower one would cut the strip short,
    // and is put back afterwards.
    const ClipRect clip = clip_rect();
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    shade_rect(8, 17, 631, 42);
    // ClipRect holds right and bottom one past the edge, while set_clip_rect takes the last pixel
    // itself, hence the two subtractions.
    set_clip_rect(clip.left, clip.top, clip.right - 1, clip.bottom - 1);
    present_rect(8, 17, 631, 42);
}

}  // namespace

void show_offer_verdict() { show_offer_verdict(desk_state().approach_player); }

// Reads the global offer_verdict, so it must run before another offer is answered and while the
// bidder concerned is still current.
void show_offer_verdict(int player) {
    std::string text = manager_name_of_current() + "\n";
    if (offer_verdict == VERDICT_REFUSES_DIVISION) {
        // The division as it reads after "in": "the Premiership".
        const int d = clubs[static_cast<std::size_t>(current_slot().club)].division;
        std::string division(d >= 0 && d < DIVISIONS ? EDITION.division_names_article[static_cast<std::size_t>(d)]
                                                     : "");
        if (division.starts_with("The ")) division[0] = 't';
        text += names_of(player) + " refuses to play\nin " + division;
    } else {
        text += offer_verdict_text(offer_verdict, player, current_slot().club);
    }
    message_box(text);
}

// Returns 1 only when the seller accepts and his board agrees, otherwise 0. The player must belong
// to a club, because seller_club indexes clubs[] directly; loan_weeks of 0 means a sale.
int ask_human_seller(int player, int32_t loan_weeks, const TransferOffer& offer) {
    const Player& p = player_ref(player);
    const int seller_club = club_of(p);
    const std::string buyer(text_of(clubs[static_cast<std::size_t>(current_slot().club)].name));
    // Loops only for View Player: the card is drawn over the dialog, so the whole panel is built
    // again afterwards.
    for (;;) {
        draw_panel(160, 100, 480, 316);
        // A solid ground, so that the office behind does not speak through
        // the text, and the terms, in their dark colour, on a light band.
        set_colour(SOLID_PANEL_COLOUR);
        fill_rect(160, 100, 480, 316);
        draw_heading_band(162, 178, 478, 212);
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text_centred(text_of(clubs[static_cast<std::size_t>(seller_club)].manager_name), 320, 107);
        set_colour(HIGHLIGHT_COLOUR);
        draw_text_centred(buyer + (loan_weeks == 0 ? " wish to buy" : " wish to loan"), 320, 132);
        set_colour(29);
        draw_text_centred(names_of(player), 320, 157);
        set_colour(TITLE_COLOUR);
        std::array<char, NUMBER_TEXT_SIZE> money{};
        const std::string fee(format_number(money, offer.club_fee, NUMBER_GROUPED | NUMBER_MONEY));
        // A loan shows its weeks and no fee. For a sale the extra clause is mentioned only when
        // both parts are above zero, so 5 games with an extra fee of 0 read as a plain fee.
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
        // Any answer other than Accept counts as a rejection.
        if (id != 1) return 0;
        // The board is asked only after the seller has accepted, so its message never appears for
        // an offer he turns down.
        if (board_lets_player_go(seller_club)) return 1;
        message_box(loan_weeks == 0 ? "The board won't allow the sale\nof anymore players until we have\n a decent "
                                      "size squad."
                                    : "The board won't allow the loaning\nof anymore players until we have\n a "
                                      "decent size squad.");
        return 0;
    }
}

// Runs in two ways: as the callback of the text field, with the digits typed so far, and from
// run_bidding with null. The text is stored before the click is worked out, so an arrow steps from
// what was typed: 500 in the wages box and a click on its up arrow give 600.
bool offer_edit_click(const char* text) {
    store_text(neg.editing, text);
    neg.chosen = -1;
    const int32_t id = hit_button_table(neg.table.data());
    // Only records the press and shows the button going down. The action is left to run_bidding,
    // because this may be running inside the text field's own input loop.
    auto press = [id](bool& flag) {
        flag = true;
        neg.pressed = true;
        for (const DialogButton& b : panel_buttons())
            if (b.id == id) press_dialog_button(b);
    };
    // Subtracting the base gives the field: id 32 is field 2, wages, whose step of 100 turns 1,200
    // into 1,300. The sum is made in 64 bits and then limited by set_field.
    if (id >= UP_ID + FIELD_YEARS && id <= UP_ID + FIELD_EXTRA_FEE) {
        const int32_t f = id - UP_ID;
        if (field_open(f))
            set_field(
                turn_offer(), f,
                static_cast<int64_t>(field_value(turn_offer(), f)) + FIELDS[static_cast<std::size_t>(f - 1)].step);
    } else if (id >= DOWN_ID + FIELD_YEARS && id <= DOWN_ID + FIELD_EXTRA_FEE) {
        const int32_t f = id - DOWN_ID;
        if (field_open(f))
            set_field(
                turn_offer(), f,
                static_cast<int64_t>(field_value(turn_offer(), f)) - FIELDS[static_cast<std::size_t>(f - 1)].step);
    } else if (id >= BOX_ID + FIELD_YEARS && id <= BOX_ID + FIELD_EXTRA_FEE) {
        if (field_open(id - BOX_ID)) neg.chosen = id - BOX_ID;
    } else if (id == BUTTON_OK) {
        // The spot for Ok is in the table even while the button is unavailable, so the click has
        // to be turned away here.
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
    // The seller is looked up before the purchase, while the player still belongs to his old club.
    // Without a club, or without a manager found for it, nobody is asked and the purchase is tried
    // at once.
    const int old_club = club_of(player_ref(player));
    const int seller = old_club >= 0 ? find_manager_of_club(old_club) : -1;
    if (seller >= 0 && ask_human_seller(player, 0, o) == 0) return false;
    if (!complete_purchase(player, o)) {
        message_box(manager_name_of_current() + "\nYou cannot afford this.");
        return false;
    }
    message_box(manager_name_of_current() + "\n" + names_of(player) + " joins your team.");
    return true;
}

// The next bidder after slot `from` in slot order, wrapping round; `from`
// itself when he is the only one left.
int next_bidder_after(int from) {
    // The count goes up to MANAGER_SLOTS itself, so `from` is tried last. With bids from slots 0
    // and 2, slot 2 is followed by 0. `from` also comes back when nobody bids, so callers must
    // know that a bidder is left.
    for (int k = 1; k <= MANAGER_SLOTS; ++k) {
        const int m = (from + k) % MANAGER_SLOTS;
        if (neg.bidding[static_cast<std::size_t>(m)]) return m;
    }
    return from;
}
// The approaching manager may already be out, for instance when the player refuses his division,
// so the turn then falls to the next bidder.
int first_bidder_from(int from) { return neg.bidding[static_cast<std::size_t>(from)] ? from : next_bidder_after(from); }

// A new turn: the bidder becomes current with no field edited; once every
// bidder has had a turn Ok stays available.
void start_turn(int bidder) {
    neg.turn = bidder;
    current_manager = bidder;
    neg.editing = FIELD_NONE;
    // With three bidders the counter starts at 3 and the three turns take it to 2, 1 and 0, so Ok
    // opens on the third bidder's turn. At 0 it rests and later turns leave Ok alone.
    if (neg.turns_before_ok > 0 && --neg.turns_before_ok == 0) neg.ok_available = true;
}

// The bidder whose turn it is stops bidding and the turn passes on; false
// when nobody is left.
bool drop_out() {
    // The bid is cleared before the next bidder is sought, otherwise the search could return the
    // one who is leaving. The count is tested first because the search needs somebody left.
    neg.bidding[static_cast<std::size_t>(neg.turn)] = false;
    --neg.bidders;
    if (neg.bidders <= 0) return false;
    start_turn(next_bidder_after(neg.turn));
    return true;
}

int32_t division_of_current() { return clubs[static_cast<std::size_t>(current_slot().club)].division; }

// The offer is answered for the current manager's club, so the bidder concerned must be current
// when this is called.
int answer_current_offer(const TransferOffer& o) {
    return answer_offer(neg.player, o.years, o.wages, o.signing_fee, o.club_fee, o.games, o.extra_fee,
                        current_slot().club);
}

// Ok with one bidder: true when the screen ends.
bool judge_single_offer() {
    const TransferOffer& o = turn_offer();
    // A refusal keeps the screen open, so the offer can be changed. It is also recorded, and
    // run_bidding checks negotiation_blocked on its next pass.
    if (answer_current_offer(o) == 0) {
        show_offer_verdict();
        remember_refusal(neg.player);
        return false;
    }
    // Tested only once the offer is accepted. It ends the screen without a purchase, since
    // changing the offer would not make room in the squad.
    if (squad_full_of_current()) {
        message_box(manager_name_of_current() + "\nYou Have Too Many Players");
        return true;
    }
    return buy_player(neg.player, o);
}

// Ok with several bidders: every offer judged with its bidder current; the
// one chosen among the acceptable offers buys. True when the screen ends.
bool judge_all_offers(int remembered) {
    std::vector<BidCandidate> candidates;
    for (int m = 0; m < MANAGER_SLOTS; ++m) {
        if (!neg.bidding[static_cast<std::size_t>(m)]) continue;
        // Makes this bidder current for one pass of the loop, because both the test of the bid and
        // division_of_current read the current manager.
        CurrentManagerScope as_bidder(m);
        const TransferOffer& o = neg.offers[static_cast<std::size_t>(m)];
        if (!bid_can_buy(neg.player, o)) continue;
        candidates.push_back({m, division_of_current(), o});
    }
    if (candidates.empty()) {
        // The refusal counts against each remaining bidder, so each is made current in turn while
        // it is recorded.
        for (int m = 0; m < MANAGER_SLOTS; ++m) {
            if (!neg.bidding[static_cast<std::size_t>(m)]) continue;
            CurrentManagerScope as_bidder(m);
            remember_refusal(neg.player);
        }
        message_box("No offer is acceptable to the player.");
        start_turn(first_bidder_from(remembered));
        return false;
    }
    // choose_buyer returns a position in candidates, not a manager slot: with acceptable bids from
    // slots 1 and 3, position 1 means slot 3. The list is not empty here, so the result is never
    // -1.
    const int buyer = candidates[static_cast<std::size_t>(choose_buyer(candidates))].manager;
    // A refused purchase (the seller said no) goes back to the buyer's turn.
    neg.turn = buyer;
    // Must change together with neg.turn: turn_offer() follows the turn, while names and the
    // purchase follow the current manager. start_turn is not used, as this is no new turn to
    // count.
    current_manager = buyer;
    neg.editing = FIELD_NONE;
    return buy_player(neg.player, turn_offer());
}

// The bidders' turns until the screen ends.
void run_bidding(const PlayerValuation& wants, int remembered) {
    neg.editing = FIELD_NONE;
    start_turn(first_bidder_from(remembered));
    bool redraw = true;
    for (;;) {
        // Checked at the head of each pass, so a bidder is caught both when his turn begins and
        // right after a refusal, before the panel is drawn for him.
        if (negotiation_blocked(neg.player)) {
            message_box(manager_name_of_current() + "\nThe Player will not negotiate\nwith you anymore at the moment");
            if (!drop_out()) return;
            redraw = true;
            continue;
        }
        if (redraw) {
            build_table();
            draw_offer_panel(wants);
            redraw = false;
        }
        // Cleared on each pass so that one press acts only once.
        neg.pressed = neg.pressed_ok = neg.pressed_cancel = neg.pressed_view = neg.pressed_next = false;
        if (neg.editing != FIELD_NONE) {
            const FieldRow& row = FIELDS[static_cast<std::size_t>(neg.editing - 1)];
            // Starts filled with zeros, so the digits copied in below are already terminated.
            std::array<char, 12> text{};
            const std::string start = std::to_string(field_value(turn_offer(), neg.editing));
            std::copy(start.begin(), start.end(), text.begin());
            set_colour(DIALOG_TEXT_COLOUR);
            const int by_click = edit_text_field(text, row.digits, row.box_x1 + 1, row.y - 1, BOX_X2 - 1, row.y + 12,
                                                 TITLE_COLOUR, TEXT_FIELD_DIGITS, offer_edit_click, false);
            if (desk_state().room == 255) return;
            // Kept because neg.editing moves on below, while the box just left still has to be
            // redrawn.
            const int32_t field = neg.editing;
            if (by_click) {
                // The callback has already stored the text. Storing it again would undo an arrow
                // step, putting a field raised from 500 to 600 back to 500.
                neg.editing = neg.chosen >= 1 ? neg.chosen : FIELD_NONE;
            } else {
                store_text(field, text.data());
                // The digits are stored even on Esc, which only stops the typing. Otherwise the
                // next field opens, and the last open one leads back to the years.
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
            // While no field is being typed, keys do nothing and only a left press counts.
            if (code != INPUT_LEFT_PRESS) continue;
            offer_edit_click(nullptr);
            if (neg.chosen >= 1) {
                neg.editing = neg.chosen;
                continue;
            }
            if (!neg.pressed) {
                // The click may have been on any field's arrow, so all six boxes are redrawn; the
                // rest of the panel is unchanged.
                for (int32_t f = FIELD_YEARS; f <= FIELD_EXTRA_FEE; ++f) draw_value(f);
                present_screen();
                continue;
            }
        }
        // From here on the action may cover the panel or change the bidder, so the table and the
        // panel are built anew on the next pass.
        redraw = true;
        if (neg.pressed_cancel) {
            // "Cancel" for the last bidder, "Drop Out" while others bid.
            if (single_bidder() || !drop_out()) return;
            continue;
        }
        if (neg.pressed_view) {
            player_card(neg.player, CARD_MODE_NO_BAR, CARD_CONTEXT_NO_RESTORE);
            darken_nav_strip();
            continue;
        }
        if (neg.pressed_next) {
            start_turn(next_bidder_after(neg.turn));
            continue;
        }
        if (!neg.pressed_ok) continue;
        // The present number of bidders decides, so once the others have dropped out the last one
        // is judged alone and hears the reason for a refusal.
        if (single_bidder() ? judge_single_offer() : judge_all_offers(remembered)) return;
    }
}

// "Who wants to bid?": the approaching manager invites the others; false
// when he cancels (or Esc).
bool choose_bidders(const std::vector<int>& eligible, int remembered) {
    const auto n = static_cast<int32_t>(eligible.size());
    // Each eligible manager takes 25 pixels: with two, the toggles start at 152 and 177, the
    // buttons at 209, and the panel ends at 234.
    const int32_t row_y = 159 + 25 * n;
    std::vector<HotspotButton> table;
    for (int32_t i = 0; i < n; ++i)
        table.push_back({200, 152 + 25 * i, 440, 152 + 25 * i + BUTTON_HEIGHT, BIDDER_TOGGLE_ID + i, NO_HOT_KEY});
    const std::array<DialogButton, 3> buttons = {{
        {200, row_y, 266, row_y + BUTTON_HEIGHT, BUTTON_CANCEL, 0, "Cancel"},
        {287, row_y, 353, row_y + BUTTON_HEIGHT, BUTTON_VIEW, 0, "View"},
        {374, row_y, 440, row_y + BUTTON_HEIGHT, BUTTON_OK, 0, "Ok"},
    }};
    for (const DialogButton& b : buttons) table.push_back({b.x1, b.y1, b.x2, b.y2, b.id, NO_HOT_KEY});
    table.push_back({-1, 0, 0, 0, 0, NO_HOT_KEY});
    // Centres the text in a button that covers 22 pixel rows, both edges included: a font 10 high
    // starts 6 below the top.
    const int32_t text_dy = (BUTTON_HEIGHT + 1 - font_height()) / 2;
    bool redraw = true;
    for (;;) {
        if (redraw) {
            draw_panel(180, 100, 460, 184 + 25 * n);
            set_colour(DIALOG_TEXT_COLOUR);
            draw_text_centred("Approaching " + names_of(neg.player), 320, 108);
            draw_text_centred("Who wants to bid?", 320, 126);
            for (int32_t i = 0; i < n; ++i) {
                const int m = eligible[static_cast<std::size_t>(i)];
                const std::string name(text_of(
                    clubs[static_cast<std::size_t>(manager_slots[static_cast<std::size_t>(m)].club)].manager_name));
                const int32_t y = 152 + 25 * i;
                if (neg.bidding[static_cast<std::size_t>(m)])
                    draw_button_pressed(PLAIN_BUTTONS, 200, y, 440, name, 320, y + text_dy);
                else
                    draw_button(PLAIN_BUTTONS, 200, y, 440, name, 320, y + text_dy);
            }
            draw_dialog_buttons(buttons);
            present_screen();
            set_pointer_arrow();
            redraw = false;
        }
        const int32_t code = poll_input();
        if (code == KEY_ESC) return false;
        if (code != INPUT_LEFT_PRESS) continue;
        const int32_t id = hit_button_table(table.data());
        // A toggle's id carries the position in eligible, not the manager slot, so it has to be
        // looked up in the list.
        if (id >= BIDDER_TOGGLE_ID && id < BIDDER_TOGGLE_ID + n) {
            // The approaching manager always bids; the others are invited or not.
            const int m = eligible[static_cast<std::size_t>(id - BIDDER_TOGGLE_ID)];
            if (m == remembered) continue;
            neg.bidding[static_cast<std::size_t>(m)] = !neg.bidding[static_cast<std::size_t>(m)];
            redraw = true;
            continue;
        }
        for (const DialogButton& b : buttons)
            if (b.id == id)
                press_button_centred(PLAIN_BUTTONS, b.x1, b.y1, b.x2, b.text, (b.x1 + b.x2) / 2, b.y1 + text_dy);
        if (id == BUTTON_CANCEL) return false;
        if (id == BUTTON_OK) return true;
        if (id == BUTTON_VIEW) {
            player_card(neg.player, CARD_MODE_NO_BAR, CARD_CONTEXT_NO_RESTORE);
            darken_nav_strip();
            redraw = true;
        }
    }
}

// The offers start from the demands; a bidder whose division the player will
// not play in says so and stops bidding before any turn. False when nobody
// is left.
bool open_bidding(const PlayerValuation& wants) {
    TransferOffer start;
    // Brought into the range of the contract field, so the opening offer is one the panel could
    // produce: a demand of 6 years opens at 5.
    start.years = static_cast<int16_t>(std::clamp(wants.years_wanted, 1, 5));
    start.wages = wants.wage_demand;
    start.signing_fee = wants.signing_fee;
    start.club_fee = neg.has_club ? wants.transfer_value : 0;
    neg.offers.fill(start);
    neg.bidders = 0;
    for (int m = 0; m < MANAGER_SLOTS; ++m) {
        if (!neg.bidding[static_cast<std::size_t>(m)]) continue;
        CurrentManagerScope as_bidder(m);
        // The offer judged equals the demands, and only a refusal of the division excludes a
        // bidder. After any other refusal he stays in, since he can still change his terms.
        if (answer_current_offer(start) == 0 && offer_verdict == VERDICT_REFUSES_DIVISION) {
            show_offer_verdict();
            neg.bidding[static_cast<std::size_t>(m)] = false;
            continue;
        }
        ++neg.bidders;
    }
    // A single bidder may press Ok at once; with several, start_turn opens it after the count set
    // below has run down.
    neg.ok_available = neg.bidders == 1;
    neg.turns_before_ok = neg.bidders;
    return neg.bidders > 0;
}

}  // namespace

// Spreads the signing fee over 42 weeks a year, adds the wages and weighs the sum by division,
// where a lower number counts for more. Two years, a fee of 84,000 and wages of 500 give 84,000 /
// 84 + 500 = 1,500 in division 0, and 8 * 1,500 / 10 = 1,200 in division 2.
int64_t offer_score(const TransferOffer& offer, int32_t division) {
    // At least one year is assumed, which keeps the divisor above zero.
    const int64_t weeks = int64_t{42} * std::max<int16_t>(offer.years, 1);
    return (10 - int64_t{division}) * (offer.signing_fee / weeks + offer.wages) / 10;
}

// Returns a position in candidates, or -1 when there are none. Equal scores are settled by the
// lower division number, then the higher club fee, and only then by chance.
int choose_buyer(std::span<const BidCandidate> candidates) {
    if (candidates.empty()) return -1;
    // Positions of the bids that share the lead. They agree in score, division and club fee, so
    // the first can stand for all of them in comparisons.
    std::vector<int> tie{0};
    int64_t best_score = offer_score(candidates[0].offer, candidates[0].division);
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const BidCandidate& c = candidates[i];
        const BidCandidate& best = candidates[static_cast<std::size_t>(tie.front())];
        const int64_t score = offer_score(c.offer, c.division);
        bool better = score > best_score;
        bool equal = false;
        if (score == best_score) {
            if (c.division != best.division)
                better = c.division < best.division;
            else if (c.offer.club_fee != best.offer.club_fee)
                better = c.offer.club_fee > best.offer.club_fee;
            else
                equal = true;
        }
        // A better bid discards all earlier ties. This also happens at an equal score: in the same
        // division, a club fee of 500,000 displaces one of 400,000.
        if (better) {
            tie.assign(1, static_cast<int>(i));
            best_score = score;
        } else if (equal) {
            tie.push_back(static_cast<int>(i));
        }
    }
    // A clear winner returns before a random number is drawn, so chance enters only for a full
    // tie.
    if (tie.size() == 1) return tie.front();
    const int32_t pick = random_below(static_cast<int32_t>(tie.size()));
    return tie[static_cast<std::size_t>(pick)];
}

void transfer_negotiation_screen() {
    DeskState& desk = desk_state();
    // Each bidder is made current in turn; the manager who came here is
    // current again however the screen ends.
    CurrentManagerScope keep_manager(current_manager);
    // Kept apart from current_manager, which changes with each turn: it decides who starts the
    // bidding and whose toggle cannot be switched off.
    const int remembered = current_manager;
    // Set before the early returns, so that each of them leaves the desk with the same follow-up.
    desk.hotspot = desk.follow_up_hotspot;
    const int player = desk.approach_player;
    if (player < 0 || static_cast<std::size_t>(player) >= players().size()) return;
    const Player& p = player_ref(player);
    const int own = current_slot().club;
    // The second test covers a player lent to another club by this one. loan_owner is compared as
    // it stands, counted from 0 like clubs[], unlike Player::club.
    if (club_of(p) == own || p.loan_owner == own) {
        message_box("You Cannot Buy Players\nFrom Your Own Team");
        return;
    }
    darken_nav_strip();
    // Clears what an earlier visit left. The player and has_club must be set before the dialogs
    // and the opening offers, which read them.
    neg = Negotiation{};
    neg.player = player;
    neg.has_club = club_of(p) >= 0;
    PlayerValuation wants{};
    value_player(&wants, p);
    // The extra fee can rise no higher than the player's transfer value: at 750,000 the up arrow
    // stops there.
    neg.extra_fee_cap = wants.transfer_value;

    std::vector<int> eligible;
    const int count = std::clamp(manager_count, 0, MANAGER_SLOTS);
    // The manager of the player's own club cannot bid. A player without a club gives -1 here,
    // which matches no manager's club.
    for (int m = 0; m < count; ++m)
        if (manager_slots[static_cast<std::size_t>(m)].club != club_of(p)) eligible.push_back(m);
    neg.bidding[static_cast<std::size_t>(remembered)] = true;
    // With only one eligible manager the question is skipped, and the bid set just above stands
    // alone.
    if (eligible.size() > 1 && !choose_bidders(eligible, remembered)) return;
    if (!open_bidding(wants)) return;
    run_bidding(wants, remembered);
    // Ended from a bidder's turn: the list views start afresh unless the
    // screen goes back to the transfer list.
    if (desk.follow_up_hotspot != SCREEN_CODES.transfer_list) reset_list_view();
}

}  // namespace vlm2
