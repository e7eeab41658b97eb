#pragma once

#include "engine/render/Image.h"

#include <string>
#include <vector>

struct SheetEntry {
    std::string name;
    /// A whole screen.
    engine::Image picture;
    /// How many findings it has; shown beside the name.
    int findings = 0;
};

/// Every screen a quarter of its size, in rows, each with its name beneath. Empty when nothing can be drawn.
engine::Image makeContactSheet(const std::vector<SheetEntry>& entries);
