// The close's question about the topology editor's unsaved changes, asked once the operator has
// chosen to exit and before anything of the exit has happened.
//
// When the window at code 109 exists, is a CUnsavedTopology, shows a topology and has unsaved
// changes, the operator is asked (text 33089 with the topology's name, a yes/no notice box):
//   yes  the topology is saved; the close goes on, unless the save failed: then the console
//        stays open with the changes, so nothing the operator asked to keep is lost;
//   no   the close goes on without saving;
//   any other answer (the box could not be shown or was ended otherwise) counts as a cancel:
//        the console stays open.
// Without such a page, or with nothing to save, the close goes on and nothing is asked.
#pragma once

#include <string>

class CUnsavedTopology;

// The text of the question for the topology `name`: text 33089 with its "%s" filled (only
// "%s" and "%%" are read, so a name or text cannot pull in arguments that are not there).
std::string TopologySaveQuestion(const std::string& name);

// The editor page the close asks: the window at code 109 when it is one, else null.
CUnsavedTopology* FindUnsavedTopology();

// Asks as described above; true when the close goes on, false when the console stays open.
bool AskToSaveTopologyOnClose();
