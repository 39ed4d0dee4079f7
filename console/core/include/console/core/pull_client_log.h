// The notice log: one file a day, "pullclient<Y><M><D>.log" in the program folder's log folder,
// always written. Each entry is "YYYY-MM-DD hh:mm:ss", a tab, the text and a line feed; the
// client-queue thread records every notice it takes from the console's queue there. One
// process-wide lock keeps entries whole; an entry that cannot be written is lost.
#pragma once

#include <string>

void WritePullClientLog(const std::string& text);
