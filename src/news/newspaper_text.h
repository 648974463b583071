// How the newspaper renders an item: each stored message number has its row
// (the slot it is stored in and the arguments drawn from the item), and the
// text is expanded by the game text expander. The newspaper screen draws the
// paragraphs; headless runs print them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "club/game_text.h"
#include "records/message_records.h"

namespace vlm2 {

// One paragraph of an item: its message number and the arguments of its row.
struct NewsParagraph {
    int32_t number = -1;
    std::vector<GameTextArg> args;
    int slot = 1;                 // the stored number (1..3) it renders
    bool under_headline = false;  // the line under a big giant-killing headline
};

// The paragraphs of an item for the manager of club `manager_club`, in the
// order the newspaper draws them: the first, second and third stored
// numbers (and the line under a big headline). A number with no row in its
// slot is left out. The closing story of a season names the managers of the
// year in place from their roll, so its paragraph is read before the roll
// changes.
std::vector<NewsParagraph> news_item_paragraphs(const NewsItem& item, int manager_club);

// Every message number the newspaper draws from stored slot `slot` (1..3),
// in no set order: the numbers of its rows, and in the first slot the
// season's closing story.
std::vector<int32_t> newspaper_numbers(int slot);

// The paragraphs expanded into text (the current text block's wrap width
// decides the line breaks), one string each; "" for a message the message
// file lacks.
std::vector<std::string> render_news_item(const NewsItem& item, int manager_club);

}  // namespace vlm2
