// The printer device's file, shared by the DOS "PRN" device and interrupt 17h.
#pragma once

#include <filesystem>

namespace vlm2::platform::detail {

// game directory / printer.txt
std::filesystem::path printer_path();
// The printer file opened for appending; -1 on failure.
int printer_open_fd();

}  // namespace vlm2::platform::detail
