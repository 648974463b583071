// The contract renewal and insurance dialogs (see contract_dialogs.h).
#include "squad/contract_dialogs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "club/manager_deals.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"
#include "squad/negotiation.h"
#include "squad/player_card.h"

namespace vlm2 {

namespace {

// Drives two modal dialogs, one for renewal talks and one for insurance. The text field's callback
// gets nothing but the typed text, so the talks keep their figures and flags in shared variables
// that `contract_negotiation` resets, `edit_field` and `contract_offer_input` change, and the main
// loop reads after each step. An Ok passes the figures to `submit_offer`, which either ends the
// talks or lets the loop go round again. Insurance is a single pass: show the costs, wait for one
// button, set the flags. Once a dialog has shaded the top strip, it has to restore it on the way
// out.
constexpr int32_t HEADING_COLOUR = 11;
constexpr int32_t LABEL_COLOUR = 48;
constexpr int32_t ICON_DOWN = 24, ICON_UP = 25;

// Live state of the talks. The accessors further down hand out references to these same objects,
// so a write through them changes the running dialog.
RenewalOffer offer;
RenewalEdit edit;

enum RenewalHotspot : int32_t {
    HOT_YEARS_DOWN = 1,
    HOT_WAGES_DOWN,
    HOT_YEARS_UP,
    HOT_WAGES_UP,
    HOT_YEARS_BOX,
    HOT_WAGES_BOX,
    HOT_OK,
    HOT_CANCEL,
};
// The table is passed as a bare pointer, so the row starting with -1 has to stay last to mark its
// end. The rectangles follow the icons and boxes drawn by `draw_renewal` and must be moved
// together with them.
constexpr std::array<HotspotButton, 9> RENEWAL_HOTSPOTS{{
    {396, 259, 412, 274, HOT_YEARS_DOWN, NO_HOT_KEY},
    {367, 284, 382, 299, HOT_WAGES_DOWN, NO_HOT_KEY},
    {443, 259, 458, 274, HOT_YEARS_UP, NO_HOT_KEY},
    {443, 284, 458, 299, HOT_WAGES_UP, NO_HOT_KEY},
    {414, 259, 441, 274, HOT_YEARS_BOX, NO_HOT_KEY},
    {384, 284, 441, 299, HOT_WAGES_BOX, NO_HOT_KEY},
    {412, 309, 489, 331, HOT_OK, NO_HOT_KEY},
    {151, 309, 227, 331, HOT_CANCEL, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};
// The ids are those of the hotspot table, which is how `press_renewal_button` finds the picture
// belonging to a click.
constexpr std::array<DialogButton, 2> RENEWAL_BUTTONS{{
    {152, 311, 227, 331, HOT_CANCEL, 0, "Cancel"},
    {413, 311, 488, 331, HOT_OK, 0, "Ok"},
}};
// The keys of the talks when no field is edited.
enum RenewalKey : int32_t { KEY_CHOICE_CANCEL = 1, KEY_CHOICE_OFFER = 2 };
// The rectangles are empty because these rows are looked up by key alone.
constexpr std::array<HotspotButton, 3> RENEWAL_KEYS{{
    {0, 0, 0, 0, KEY_CHOICE_CANCEL, 'C'},
    {0, 0, 0, 0, KEY_CHOICE_OFFER, 'O'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The two offer fields: the box the text field edits in, its digits and the
// value's line.
struct OfferBox {
    int32_t x1, y1, x2, y2;
    int32_t digits;
    int32_t value_y;
};
// The years field takes a single digit and the wage field six.
constexpr OfferBox YEARS_BOX{415, 261, 441, 272, 1, 261};
constexpr OfferBox WAGES_BOX{385, 286, 441, 297, 6, 286};

std::string full_name(const Player& p) {
    return std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
}

// A panel on a solid ground, so that the card and the room behind do not
// speak through the text.
void draw_solid_panel(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    draw_panel(x1, y1, x2, y2);
    set_colour(SOLID_PANEL_COLOUR);
    // The fill covers the rectangle right up to its edges, so the frame has to be drawn after it.
    fill_rect(x1, y1, x2, y2);
    draw_frame(x1, y1, x2, y2);
}

// Called after each change, so the arrows may overshoot first: a wage of 50 stepped down becomes
// -50 and is brought back to 0. A contract has at least 1 year, while a wage of 0 is allowed.
void clamp_offer() {
    offer.years = std::clamp(offer.years, 1, RENEWAL_MAX_YEARS);
    offer.wage = std::clamp(offer.wage, 0, RENEWAL_MAX_WAGE);
}

// The shaded top strip, while the navigation bar is not offered.
void shade_top_strip() {
    // The caller's clip is widened to the whole screen for the shading and then put back. The
    // saved right and bottom lie one past the last pixel, while `set_clip_rect` takes the last
    // pixel itself, hence the minus 1.
    const ClipRect clip = clip_rect();
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    shade_rect(8, 17, 631, 42);
    set_clip_rect(clip.left, clip.top, clip.right - 1, clip.bottom - 1);
    present_rect(8, 17, 631, 42);
}

// The navigation bar drawn again over the room's own strip.
void restore_top_strip() {
    // Copying the room's picture first removes the shading. Without a picture the bar is drawn
    // over what is there.
    if (const uint8_t* picture = picture_buffer()) copy_image_rect_to_buffer(8, 17, 631, 42, picture);
    draw_top_bar();
    present_rect(8, 17, 631, 42);
}

void draw_offer_values() {
    std::array<char, NUMBER_TEXT_SIZE> text{};
    // The loop runs over pointers because the value is picked by comparing addresses; copies of
    // the boxes would both show the wage. Drawing the box afresh clears the old digits.
    for (const OfferBox* box : {&YEARS_BOX, &WAGES_BOX}) {
        draw_framed_box(box->x1 - 1, box->y1 - 2, box->x2, box->y2 + 2);
        set_colour(DIALOG_TEXT_COLOUR);
        const int32_t value = box == &YEARS_BOX ? offer.years : offer.wage;
        draw_text_right(format_number(text, value, NUMBER_GROUPED), 440, box->value_y);
    }
}

void draw_renewal(const Player& p, const PlayerValuation& wants) {
    select_font(&newfont);
    draw_solid_panel(140, 125, 500, 340);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Contract Negotiations", 320, 134);
    draw_text_centred("Offer New Contract To - " + full_name(p), 320, 152);
    draw_heading_band(155, 176, 300, 191);
    draw_heading_band(155, 236, 300, 251);
    set_colour(HEADING_COLOUR);
    draw_text("The Player Wants:", 160, 178);
    draw_text("You Offer", 160, 238);
    set_colour(LABEL_COLOUR);
    draw_text("Contract", 180, 198);
    draw_text("yrs", 446, 198);
    draw_text("Wages", 180, 214);
    draw_text("Contract", 180, 261);
    draw_text("Wages", 180, 286);
    draw_text_right(number_string(wants.years_wanted, NUMBER_GROUPED), 440, 198);
    draw_text_right(number_string(wants.wage_demand, NUMBER_GROUPED), 440, 214);
    draw_icon(ICON_DOWN, 402, 260);
    draw_icon(ICON_UP, 444, 260);
    draw_icon(ICON_DOWN, 372, 285);
    draw_icon(ICON_UP, 444, 285);
    draw_offer_values();
    draw_dialog_buttons(RENEWAL_BUTTONS);
    present_screen();
    set_pointer_arrow();
}

void press_renewal_button(int32_t id) {
    for (const DialogButton& b : RENEWAL_BUTTONS)
        if (b.id == id) press_dialog_button(b);
}

// The offer put to the player; true when the talks are over.
bool submit_offer(int32_t player, int32_t slot) {
    // False keeps the talks open. The verdict is shown only when `player_description` gives 0.
    if (offer_contract_renewal(player, slot, offer.years, offer.wage, offer.signing_fee)) return true;
    if (player_description(player) == 0) show_offer_verdict(player);
    return false;
}

// One entry in the field being edited; the field chosen next.
void edit_field() {
    const OfferBox& box = edit.field == RENEWAL_YEARS ? YEARS_BOX : WAGES_BOX;
    std::array<char, 12> text{};
    const std::string start = std::to_string(edit.field == RENEWAL_YEARS ? offer.years : offer.wage);
    // The buffer starts zeroed and has 12 characters. Even the longest 32-bit number, 11
    // characters with its sign, leaves a zero at the end.
    std::copy(start.begin(), start.end(), text.begin());
    edit.next = -1;
    set_colour(DIALOG_TEXT_COLOUR);
    const int by_click = edit_text_field(text, box.digits, box.x1, box.y1, box.x2, box.y2, HEADING_COLOUR,
                                         TEXT_FIELD_DIGITS, contract_offer_input, false);
    const int32_t field = edit.field;
    // After a click the callback has already stored the text and acted on it. Reading the text
    // again here would undo an arrow: 500 typed and stepped down to 400 would return to 500. A
    // click on a box moves the editing there, and any other click ends it.
    if (by_click) {
        edit.field = edit.next >= 1 ? edit.next : RENEWAL_NONE;
        return;
    }
    // Parsed and limited in 64 bits, so a long entry cannot wrap when narrowed. An empty field
    // reads as 0, which the clamp turns into 1 year or leaves as a wage of 0.
    const int32_t typed = static_cast<int32_t>(std::min<long long>(std::atoll(text.data()), RENEWAL_MAX_WAGE));
    (field == RENEWAL_YEARS ? offer.years : offer.wage) = typed;
    clamp_offer();
    // Esc leaves the fields but keeps the typed figure. Any other end by keyboard goes on to the
    // other field, so the two alternate.
    if (text_field_flags().esc)
        edit.field = RENEWAL_NONE;
    else
        edit.field = field == RENEWAL_YEARS ? RENEWAL_WAGES : RENEWAL_YEARS;
}

}  // namespace

RenewalOffer& renewal_offer() { return offer; }
RenewalEdit& renewal_edit() { return edit; }

bool contract_offer_input(const char* text) {
    if (text && edit.field != RENEWAL_NONE) {
        // The typed figure is stored before the click is handled, so that an arrow steps from what
        // is on the screen: 500 typed and the down arrow pressed gives 400.
        const auto typed = static_cast<int32_t>(std::min<long long>(std::atoll(text), RENEWAL_MAX_WAGE));
        (edit.field == RENEWAL_YEARS ? offer.years : offer.wage) = typed;
    }
    edit.next = -1;
    switch (hit_button_table(RENEWAL_HOTSPOTS.data())) {
        case HOT_YEARS_DOWN:
            // A typed 0 arrives here before any clamping, and the test keeps it from going
            // negative. From 1 the step gives 0, which the clamp below lifts back to 1.
            if (offer.years != 0) --offer.years;
            press_icon(ICON_DOWN, 402, 260);
            break;
        case HOT_WAGES_DOWN:
            offer.wage -= RENEWAL_WAGE_STEP;
            press_icon(ICON_DOWN, 372, 285);
            break;
        case HOT_YEARS_UP:
            ++offer.years;
            press_icon(ICON_UP, 444, 260);
            break;
        case HOT_WAGES_UP:
            offer.wage += RENEWAL_WAGE_STEP;
            press_icon(ICON_UP, 444, 285);
            break;
        case HOT_YEARS_BOX:
            // Only notes the wish. The caller moves it into `edit.field`, since the current entry
            // has to end first.
            edit.next = RENEWAL_YEARS;
            break;
        case HOT_WAGES_BOX:
            edit.next = RENEWAL_WAGES;
            break;
        // Ok and Cancel end the entry at once, a figure typed into a box
        // clamped as every other is before it is offered.
        case HOT_OK:
            press_renewal_button(HOT_OK);
            edit.clicked = edit.ok = true;
            clamp_offer();
            return true;
        case HOT_CANCEL:
            press_renewal_button(HOT_CANCEL);
            edit.clicked = edit.cancel = true;
            clamp_offer();
            return true;
        default:
            break;
    }
    clamp_offer();
    return true;
}

void contract_negotiation(int32_t player, int32_t slot) {
    // An index out of range ends the call silently, before anything is looked up or drawn.
    if (player < 0 || player >= static_cast<int32_t>(players().size()) || slot < 0 || slot >= SQUAD_MAX) return;
    edit = RenewalEdit{};
    Player& p = players()[static_cast<std::size_t>(player)];
    PlayerValuation wants{};
    value_player(&wants, p);
    // The offer starts at the player's own demands, so an immediate Ok offers just what he asks,
    // within the limits. The signing fee goes along unchanged to `submit_offer`.
    offer = RenewalOffer{wants.years_wanted, wants.wage_demand, wants.signing_fee};
    clamp_offer();

    // Tested before the strip is shaded, so this return has nothing to restore. Later exits must
    // break out of the loop to reach `restore_top_strip`.
    if (renewal_talks_refused(p, wants)) {
        message_box("The Player is unhappy at this\nclub and does not wish to\nre-negotiate his contract");
        return;
    }
    shade_top_strip();
    const ManagerSlot& ms = current_slot();
    bool redraw = true;
    for (;;) {
        // Tested on each pass because a rejected offer can start the refusal. `ms` is a reference,
        // so the new count is seen here before the dialog is drawn again.
        if (ms.contract_refusal_weeks[static_cast<std::size_t>(slot)] != 0) {
            message_box("The Player will not negotiate\nwith you anymore at the moment");
            break;
        }
        if (redraw) {
            draw_renewal(p, wants);
            redraw = false;
        }
        // Cleared on each pass, or an Ok already answered would submit the same offer again.
        edit.clicked = edit.ok = edit.cancel = false;
        if (edit.field != RENEWAL_NONE) {
            edit_field();
            draw_offer_values();
            present_screen();
            // `clicked` tells an entry ended by Ok or Cancel from one ended by a key, an arrow or
            // a box, which only needs another pass.
            if (!edit.clicked) continue;
        } else {
            const int32_t code = poll_input();
            if (code == KEY_ESC) break;
            if (code > 0) {
                const int32_t key = find_button_by_key(code, RENEWAL_KEYS.data());
                if (key == KEY_CHOICE_CANCEL) break;
                if (key == KEY_CHOICE_OFFER) edit.ok = true;
            } else if (code == INPUT_LEFT_PRESS) {
                // Null because no field is open, so the callback leaves the figures alone and
                // handles just the click. A clicked box is opened on the next pass.
                contract_offer_input(nullptr);
                if (edit.next >= 1) {
                    edit.field = edit.next;
                    continue;
                }
            }
            // Reached after an arrow, a key without a choice or no input at all. It shows the
            // current figures and waits on.
            if (!edit.ok && !edit.cancel) {
                draw_offer_values();
                present_screen();
                continue;
            }
        }
        if (edit.cancel) break;
        if (!edit.ok) continue;
        if (submit_offer(player, slot)) break;
        // The offer itself is kept, so the manager bargains on from his last figures. The whole
        // panel is drawn again because the verdict may have covered it.
        edit.field = RENEWAL_NONE;
        redraw = true;
    }
    restore_top_strip();
}

void insurance_dialog(int32_t player) {
    if (player < 0 || player >= static_cast<int32_t>(players().size())) return;
    Player& p = players()[static_cast<std::size_t>(player)];
    Club& club = clubs[static_cast<std::size_t>(current_slot().club)];
    shade_top_strip();
    select_font(&newfont);
    draw_solid_panel(180, 150, 469, 333);
    set_colour(LABEL_COLOUR);
    const std::string name = full_name(p);
    draw_text_centred("Insuring " + name, 320, 155);
    // A hundredth of the player's value: 250000 gives 2500. The null argument asks for the value
    // alone, without the demands.
    draw_text_centred(
        "Costs " + number_string(value_player(nullptr, p) / 100, NUMBER_GROUPED | NUMBER_MONEY) + " (aprx) per year",
        320, 171);
    // The squad's sum in 64 bits: every value near the top would overflow 32.
    int64_t squad_value = 0;
    for (int i = 0; i < club.squad_size; ++i)
        squad_value +=
            value_player(nullptr, players()[static_cast<std::size_t>(club.squad[static_cast<std::size_t>(i)])]);
    // Limited after the division and before narrowing, so the cast cannot wrap. The figure is for
    // display and is not stored here.
    const auto team_cost = static_cast<int32_t>(std::min<int64_t>(squad_value / 100, INT32_MAX));
    draw_text_centred("Insuring the team", 320, 195);
    draw_text_centred(
        "Costs " + number_string(truncate_to_digits(team_cost, 2), NUMBER_GROUPED | NUMBER_MONEY) + " (aprx) per year",
        320, 211);
    enum InsuranceButton : int32_t { PLAYER_BUTTON = 1, INSURE_ALL, UNINSURE_ALL, CANCEL };
    // The label names the change that a press will make, so it must agree with the toggle below.
    const std::string player_button = (p.insured ? "Uninsure " : "Insure ") + name;
    const std::array<DialogButton, 4> buttons{{
        {200, 230, 449, 251, PLAYER_BUTTON, 0, player_button},
        {200, 255, 449, 276, INSURE_ALL, 0, "Insure All Team"},
        {200, 280, 449, 301, UNINSURE_ALL, 0, "Uninsure All Team"},
        {200, 305, 449, 326, CANCEL, 0, "Cancel"},
    }};
    set_colour(DIALOG_TEXT_COLOUR);
    draw_dialog_buttons(buttons);
    present_screen();
    set_pointer_arrow();
    const int32_t chosen = run_dialog_buttons(buttons, true);
    // Goes through the squad's player indices and overwrites each flag, whatever it was before.
    auto set_all = [&club](uint8_t insured) {
        for (int i = 0; i < club.squad_size; ++i)
            players()[static_cast<std::size_t>(club.squad[static_cast<std::size_t>(i)])].insured = insured;
    };
    // Cancel, or any id not tested here, changes nothing and goes straight on to restoring the
    // strip.
    if (chosen == PLAYER_BUTTON) p.insured = p.insured ? 0 : 1;
    if (chosen == INSURE_ALL) set_all(1);
    if (chosen == UNINSURE_ALL) set_all(0);
    restore_top_strip();
}

}  // namespace vlm2
