#include "tools/artgen/src/catalog.h"

namespace artgen {

std::vector<Job> BuildCatalog(const Content& content, const Style& style) {
  std::vector<Job> jobs;
  AddDressJobs(content, style, jobs);
  AddRoomJobs(content, style, jobs);
  AddSuitJobs(content, style, jobs);  // room suit cards reuse the room items' drawings
  AddBoardJobs(content, style, jobs);
  AddUiJobs(content, style, jobs);
  AddDailyJobs(content, style, jobs);
  return jobs;
}

}  // namespace artgen
