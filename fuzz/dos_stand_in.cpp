// The one DOS service the loaders name, for fuzz builds without the
// platform layer: no DOS file can be opened (the targets set their own opener).
#include "platform/dos.h"

namespace vlm2::platform {

std::FILE* dos_fopen(std::string_view, const char*) { return nullptr; }

}  // namespace vlm2::platform
