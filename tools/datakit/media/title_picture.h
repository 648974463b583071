// The title picture start.pic (640 x 480, shown with palette 7).
#pragma once

#include <string>

#include "canvas.h"

namespace vlm2::media {

// A one-bit mask of a line of text (1 = ink), rendered at `pixels` with the face.
Canvas text_mask(const std::string& face_path, int pixels, const std::string& utf8_ascii_text);

// Stamps a mask's ink at (x0, y0) in the title's gold (a gradient with a
// bright band), with a dark rim `rim` pixels wide and a drop shadow.
void stamp_logo(Canvas& pic, const Canvas& mask, int x0, int y0, int rim, int shadow);

// The title's floodlit stadium at night (640 x 480, palette 7) without its
// lettering: sky, stands and crowd (or empty seats), the pitch and the two
// floodlights.
inline constexpr int STADIUM_PITCH_TOP = 300;
Canvas draw_night_stadium(bool crowd = true);

Canvas draw_title_picture(const std::string& bold_face, char edition);

}  // namespace vlm2::media
