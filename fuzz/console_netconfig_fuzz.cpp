// Feeds arbitrary bytes to the network-configuration area's readers of outside input: the first
// byte picks the reader (a label list answer, a refresh answer's monitor id, a log record's
// monitor id against a node, the labels of a node's path as the label export names its file, a
// received ICMP packet matched against an echo request, a device's ExcuteCmd answer split into
// commands and outputs, a backup record's "Config" archive, a version's content given CR LF line
// ends, a backup job key's property list read into a job record, a job's device list), the rest
// is its input.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/safe_file_name.h"
#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_config_job.h"
#include "console/netconfig/net_label_record.h"
#include "console/netconfig/net_mng_report_data.h"
#include "console/netconfig/net_shell_reply.h"
#include "console/netconfig/net_summary_rows.h"
#include "console/netconfig/net_version_record.h"
#include "console/reports/label_list_dlg.h"
#include "icmp/icmp_packet.h"

namespace {

// A key's property list as the server lists it: each property a name ended by NUL and one
// serialised value (tag byte, then the value).
PropertyList PropertiesOf(const std::string& bytes) {
    PropertyList list;
    std::size_t at = 0;
    while (at < bytes.size() && list.size() < 4096) {
        const std::size_t end = bytes.find('\0', at);
        if (end == std::string::npos) break;
        vorn::VariableData value;
        const int left = static_cast<int>(bytes.size() - end - 1);
        if (left <= 0 || !value.Deserialize(bytes.data() + end + 1, left)) break;
        const int used = value.GetSerializedSize();
        if (used <= 0 || used > left) __builtin_trap();
        list.emplace_back(bytes.substr(at, end - at), std::move(value));
        at = end + 1 + static_cast<std::size_t>(used);
    }
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 10;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            std::vector<std::unique_ptr<NetLabelRecord>> labels;
            ParseLabelList(text, labels);
            for (const auto& label : labels)
                if (label->keyPart.size() > text.size()) __builtin_trap();
            break;
        }
        case 1: {
            std::string device;
            if (CNetCnfTree::DeviceIdOfRefreshReply(text, device) && device.size() >= text.size())
                __builtin_trap();
            break;
        }
        case 2: {
            const std::size_t cut = text.find('\n');
            const std::string node = cut == std::string::npos ? text : text.substr(0, cut);
            const std::string monitor = cut == std::string::npos ? text : text.substr(cut + 1);
            CNetMngReportData::BelongsTo(monitor, node);
            NetMonitorDeviceId(monitor);
            break;
        }
        case 3: {
            // Each line a label of the path from below the root down to a device: the export's
            // file name never leaves its folder.
            LabelExportNode root;
            root.kind = LabelExportNode::kKindRoot;
            LabelExportNode* at = &root;
            std::size_t from = 0;
            while (from <= text.size()) {
                std::size_t end = text.find('\n', from);
                if (end == std::string::npos) end = text.size();
                at = &at->AddChild(3, "", text.substr(from, end - from));
                from = end + 1;
            }
            at->kind = LabelExportNode::kKindDevice;
            const std::string name = MakeSafeFileName(CLabelListDlg::BuildNodeFileName(*at));
            if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                name.empty() || name == "." || name == "..")
                __builtin_trap();
            break;
        }
        case 4: {
            // As a raw socket hands it (IP header first) and as a datagram socket does; the
            // echoed data an answer points at lies inside what arrived.
            icmp::Datagram datagram;
            datagram.bytes.assign(text.begin(), text.end());
            for (const bool withIpHeader : {true, false}) {
                datagram.withIpHeader = withIpHeader;
                const icmp::Answer answer = icmp::MatchAnswer(datagram, 0x4242, 3, 0, withIpHeader);
                if (answer.kind == icmp::Answer::Kind::kEchoReply &&
                    answer.dataOffset + answer.dataSize > datagram.bytes.size())
                    __builtin_trap();
            }
            break;
        }
        case 5: {
            // Every piece of the split lies inside the answer; the longest line is a line of its
            // output.
            const NetShellReply reply = NetShellReply::Split(text);
            std::size_t total = 0;
            for (const NetShellSegment& segment : reply.m_segments) {
                total += segment.m_strCommand.size() + segment.m_strOutput.size();
                if (segment.m_nLines < 1 ||
                    segment.m_strOutput.find(segment.m_strLongest) == std::string::npos)
                    __builtin_trap();
            }
            if (total > text.size() || (reply.m_bUnstructured && reply.m_strWhole != text))
                __builtin_trap();
            break;
        }
        case 6: {
            // Never more than the bound comes out of an archive.
            const vorn::VariableData config(text.data(), static_cast<int>(text.size()));
            if (ExtractConfigText(config, 4096).size() > 4096) __builtin_trap();
            break;
        }
        case 7: {
            const std::string shown = NetVersionRecord::WithCrLf(text);
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (shown[i] == '\n' && (i == 0 || shown[i - 1] != '\r')) __builtin_trap();
            break;
        }
        case 8: {
            // A job read whole holds exactly its counted run times, and writing it gives a list
            // that reads back as the same job.
            NetConfigJob job;
            try {
                NetConfigJob::ReadProperties(PropertiesOf(text), job);
            } catch (const std::exception&) {
                break;
            }
            NetConfigJob again;
            try {
                NetConfigJob::ReadProperties(NetConfigJob::WriteProperties(job), again);
            } catch (const std::exception&) {
                if (job.nId != -1) __builtin_trap();
                break;
            }
            if (again.times != job.times || again.devices != job.devices ||
                again.label != job.label || again.comments != job.comments ||
                again.nId != job.nId || again.jobstate != job.jobstate)
                __builtin_trap();
            break;
        }
        case 9: {
            // One id per ";", each inside the text, and joined back to the text up to its last ";".
            std::vector<std::string> ids;
            SplitDeviceList(text, ids);
            std::size_t separators = 0;
            for (char c : text) separators += c == ';';
            if (ids.size() != separators) __builtin_trap();
            const std::size_t last = text.rfind(';');
            if (JoinDeviceList(ids) != (last == std::string::npos ? "" : text.substr(0, last + 1)))
                __builtin_trap();
            break;
        }
        default:
            break;
    }
    return 0;
}
