// The task schedules of the data server (ZQ_INI task\Schedule_*), copied into the program
// folder's task.ini so that the schedule lists can be shown without asking the server.
#pragma once

#include <string>

// Writes every key of ZQ_INI task on `server` whose name holds "Schedule_" into task.ini, one
// section "task\<name>" each: "id" = the name, then each property as text (a property whose text
// would not survive the file's line format is left out). Keys already in the file are replaced;
// nothing is removed. Returns the number of schedules written, -1 when the key cannot be read.
int LoadTaskSchedules(const std::string& server);
