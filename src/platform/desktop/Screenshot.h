#pragma once
// The frame being drawn, read back from the window's back buffer and written as a PNG file
// (RGB, rows from the top). Needs a current GL context; call after the frame is drawn and
// before it is shown.
#include <cstdint>
#include <string>
#include <vector>

namespace zf {

// width x height x 3 bytes, rows from the top.
std::vector<std::uint8_t> readFramePixels(int width, int height);
// False with a reason in `error` when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error);

}  // namespace zf
