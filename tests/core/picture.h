// Small surfaces written as pictures: one string per row, '#' for black,
// '.' for white and '?' for any other colour, so that a test states the
// pixels it expects and a failure shows them.
#pragma once

#include <string>
#include <vector>

#include "winapi/core/surface.h"

using Picture = std::vector<std::string>;

// A white surface of the given size.
core::Surface WhiteSurface(int width, int height);
Picture PictureOf(const core::Surface& surface);
// Rows joined with newlines, for failure messages.
std::string Shown(const Picture& picture);
