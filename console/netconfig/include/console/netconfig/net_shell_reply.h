// The split of a device's "ExcuteCmd" answer: segments each ended by "~~~", a segment being the
// command line, "\r\n" and the command's output; what follows the last "~~~" (the device's
// prompt) is dropped. An answer without "~~~" is unstructured and kept whole.
#pragma once

#include <string>
#include <vector>

struct NetShellSegment {
    std::string m_strCommand;  // before the first "\r\n" (the whole segment without one)
    std::string m_strOutput;   // after it
    int m_nLines = 1;          // the "\r\n" in the output, at least 1
    std::string m_strLongest;  // the longest piece ended by "\r\n" (the first on a tie), or the
                               // whole output when it has none
};

struct NetShellReply {
    bool m_bUnstructured = false;
    std::string m_strWhole;  // the unstructured answer
    std::vector<NetShellSegment> m_segments;

    static NetShellReply Split(const std::string& answer);
};
