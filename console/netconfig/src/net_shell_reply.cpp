#include "console/netconfig/net_shell_reply.h"

namespace {

constexpr char kSegmentEnd[] = "~~~";
constexpr char kLineEnd[] = "\r\n";

void Measure(NetShellSegment& segment) {
    const std::string& output = segment.m_strOutput;
    int lines = 0;
    std::size_t from = 0, longest = 0;
    bool any = false;
    for (std::size_t at = output.find(kLineEnd); at != std::string::npos;
         at = output.find(kLineEnd, from)) {
        ++lines;
        const std::size_t length = at + 2 - from;
        if (!any || length > longest) {
            longest = length;
            segment.m_strLongest = output.substr(from, length);
            any = true;
        }
        from = at + 2;
    }
    segment.m_nLines = lines > 0 ? lines : 1;
    if (!any) segment.m_strLongest = output;
}

}  // namespace

NetShellReply NetShellReply::Split(const std::string& answer) {
    NetShellReply reply;
    if (answer.find(kSegmentEnd) == std::string::npos) {
        reply.m_bUnstructured = true;
        reply.m_strWhole = answer;
        return reply;
    }
    std::size_t from = 0;
    for (std::size_t end = answer.find(kSegmentEnd); end != std::string::npos;
         end = answer.find(kSegmentEnd, from)) {
        const std::string piece = answer.substr(from, end - from);
        NetShellSegment segment;
        const std::size_t line = piece.find(kLineEnd);
        if (line == std::string::npos) {
            segment.m_strCommand = piece;
        } else {
            segment.m_strCommand = piece.substr(0, line);
            segment.m_strOutput = piece.substr(line + 2);
        }
        Measure(segment);
        reply.m_segments.push_back(std::move(segment));
        from = end + 3;
    }
    return reply;
}
