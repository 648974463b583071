// The layout interpreter: one record at a time, its colour first.
#include "shell/toolkit/layout.h"

#include "shell/dos/screen.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

// Draws a screen from its table in order, so a later record paints over an earlier one. A colour
// set by one record stays current for the records after it, until something sets another.
// ButtonStyle carries on in the same way, from a SetButtonStyle record to the button bars below
// it, and it outlives the call.
void draw_layout(std::span<const LayoutRecord> table) {
    for (const LayoutRecord& r : table) {
        // This comes before the kind is looked at, so a SetButtonStyle record, which keeps its
        // style in x1, cannot set -1.
        if (r.x1 == -1) return;
        // A style of 0x0430 is a Fill (4) in colour 48 (0x30). Colour 0 keeps the current one, so
        // a record cannot ask for colour 0 itself.
        if (r.colour() != 0 && r.kind() != 0) set_colour(r.colour());
        switch (static_cast<LayoutKind>(r.kind())) {
            case LayoutKind::Panel:
                draw_panel(r.x1, r.y1, r.x2, r.y2);
                break;
            case LayoutKind::HRule:
                draw_hrule(r.x1, r.y1, r.x2);
                break;
            case LayoutKind::VRule:
                draw_vrule(r.x1, r.y1, r.x2);
                break;
            case LayoutKind::Fill:
                fill_rect(r.x1, r.y1, r.x2, r.y2);
                break;
            case LayoutKind::Line:
                draw_line(r.x1, r.y1, r.x2, r.y2);
                break;
            case LayoutKind::Pixel:
                put_pixel(r.x1, r.y1);
                break;
            case LayoutKind::SetButtonStyle:
                ButtonStyle = r.x1;
                break;
            case LayoutKind::ButtonBar:
            case LayoutKind::ButtonBarToo:
                draw_button_bar(ButtonStyle, r.x1, r.y1, r.x2);
                break;
            case LayoutKind::PanelPlain:
                draw_panel_plain(r.x1, r.y1, r.x2, r.y2);
                break;
            case LayoutKind::FramedBox:
                draw_framed_box(r.x1, r.y1, r.x2, r.y2);
                break;
            case LayoutKind::Tiles:
                tile_background(r.x1, r.y1, r.x2, r.y2);
                break;
            case LayoutKind::TilesAlt:
                tile_background_alt(r.x1, r.y1, r.x2, r.y2);
                break;
            case LayoutKind::FrameRect:
                draw_frame_rect(r.x1, r.y1, r.x2, r.y2);
                break;
            case LayoutKind::Frame:
                draw_frame(r.x1, r.y1, r.x2, r.y2);
                break;
            default:
                break;
        }
    }
}

}  // namespace vlm2
