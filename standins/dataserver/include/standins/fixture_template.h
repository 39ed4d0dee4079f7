// Fixture sets loaded once and copied into the data folders of servers that start from them.
// Loading a set writes it a line at a time through the stores' write paths (the sample set takes
// a good part of a second in a sanitizer build); copying the folder that load leaves takes a few
// files. For tests and benchmarks that start many servers, each from the same set.
#pragma once

#include <string>

namespace standins {

// Fills `data_dir` (absent or empty) with what a data server's folder holds after
// `DataServer::LoadFixtures(fixtures_dir)` on a fresh folder, the files folder at its default
// place. The set is loaded into a template folder of this process at the first call for it and
// copied from there. Times the set gives relative to now are taken at that load, so the template
// is loaded again once it is `kFixtureTemplateSeconds` old; templates go when the process ends.
// False with `error` when the folder is not empty or the set cannot be loaded or copied.
bool CopyFixtureTemplate(const std::string& fixtures_dir, const std::string& data_dir,
                         std::string* error);

constexpr int kFixtureTemplateSeconds = 30;

}  // namespace standins
