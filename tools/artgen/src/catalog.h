// Builds the full job list from the content: which sprite goes into which
// bundle under which name, and how each is drawn.
#pragma once

#include <vector>

#include "tools/artgen/src/jobs.h"
#include "tools/artgen/src/tables.h"

namespace artgen {

void AddDressJobs(const Content& content, const Style& style, std::vector<Job>& jobs);
void AddSuitJobs(const Content& content, const Style& style, std::vector<Job>& jobs);
void AddRoomJobs(const Content& content, const Style& style, std::vector<Job>& jobs);
void AddBoardJobs(const Content& content, const Style& style, std::vector<Job>& jobs);
void AddUiJobs(const Content& content, const Style& style, std::vector<Job>& jobs);
void AddDailyJobs(const Content& content, const Style& style, std::vector<Job>& jobs);

std::vector<Job> BuildCatalog(const Content& content, const Style& style);

// Colours of the prize wheel's eight sectors, sector 0 first.
extern const char* const kWheelSectorColors[8];

// The UI kit's bundle (named in content/art/README.md for template authors).
inline constexpr const char* kUiBundle = "thumb/uikit";

}  // namespace artgen
