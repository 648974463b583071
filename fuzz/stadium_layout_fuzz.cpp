// Fuzz target for the stadium layout loader: any bytes as "stadiums.map",
// with the layout number and the ground zone map taken from the input's
// head. A short or strange file must leave the slot's ground as it was or
// load a record whose buildings' footprints never reach outside the map.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "records/manager_slot.h"
#include "records/random.h"
#include "setup/file_access.h"
#include "setup/stadium_layout.h"
#include "setup/world_loading.h"

namespace {

std::vector<unsigned char> file_bytes;

std::FILE* open_in_memory(std::string_view name) {
    if (name != vlm2::STADIUM_LAYOUT_FILE || file_bytes.empty()) return nullptr;
    return fmemopen(file_bytes.data(), file_bytes.size(), "rb");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int layout = data[0] % 8 - 1;  // -1 .. 6
    std::memset(vlm2::ground_zone_map.data(), data[1], vlm2::ground_zone_map.size());
    file_bytes.assign(data + 2, data + size);
    const vlm2::ScopedFileOpener opener(open_in_memory);
    vlm2::RNG_STATE = 1234;
    vlm2::current_manager = 0;
    vlm2::load_stadium_layout(layout);
    return 0;
}
