// rokuro-script run --watch FILE: runs FILE, and again after each save that checks clean.
#pragma once

#include <string>
#include <vector>

namespace rokuro {

// Until SIGINT or SIGTERM. `runArguments` are run's own options for each program it starts; without
// `check` every save runs, errors or not.
int WatchRun(const std::string& path, const std::vector<std::string>& runArguments, bool check);

}  // namespace rokuro
