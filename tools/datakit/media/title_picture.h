// The title picture start.pic (640 x 480, shown with palette 7).
#pragma once

#include <string>

#include "canvas.h"

namespace vlm2::media {

// A one-bit mask of a line of text (1 = ink), rendered at `pixels` with the face.
Canvas text_mask(const std::string& face_path, int pixels, const std::string& utf8_ascii_text);

Canvas draw_title_picture(const std::string& bold_face, char edition);

}  // namespace vlm2::media
