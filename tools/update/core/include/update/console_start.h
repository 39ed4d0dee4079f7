// Starting the console again after Finish: <program folder>/<console file name>, by its path as
// the one argument, never through a shell or a search.
#pragma once

#include <string>

bool StartConsole(const std::string& programPath);
