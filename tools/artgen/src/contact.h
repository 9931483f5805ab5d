// Contact sheets for looking at the art: one PNG per sheet bundle showing
// every sprite with its name, item pictures grouped by slot or category, and
// one picture of four random outfits stacked from the bundles exactly as the
// game stacks them.
#pragma once

#include <string>

#include "tools/artgen/src/jobs.h"
#include "tools/artgen/src/tables.h"

namespace artgen {

bool WriteContactSheets(const Content& content, const Style& style, const std::string& streamingDir,
                        const std::string& outDir, uint64_t seed, std::string* error);

}  // namespace artgen
