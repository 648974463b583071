// The desk's seven room pictures and the four room sprite sheets. Each room
// is drawn by one function from a state that says which frame each animated
// object shows, so a sheet's frames are crops of the same drawing as the
// picture and always match it.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace vlm2::media {

struct RoomPictures {
    Canvas main, bench, chairman, office, bank, tv, news;
};
RoomPictures draw_room_pictures(const std::string& bold_face, const std::string& face);

// The frames of benchicn.anm, manaicon.anm, chairman.anm and bankicon.anm,
// in sheet order, sized as the shared header tables say.
// The picture of one exercise kind of the training timetable (37 x 34).
Canvas draw_exercise(int kind);
std::vector<Canvas> draw_bench_sheet(const std::string& bold_face);
std::vector<Canvas> draw_office_sheet(const std::string& bold_face);
std::vector<Canvas> draw_chairman_sheet(const std::string& bold_face);
std::vector<Canvas> draw_bank_sheet(const std::string& bold_face);

// The top 43 rows every room picture carries: the status strip and the 24
// raised icons of the navigation bar.
void draw_room_top(Canvas& c);

}  // namespace vlm2::media
