// Feeds arbitrary bytes to the network-configuration area's readers of outside input: the first
// byte picks the reader (a label list answer, a refresh answer's monitor id, a log record's
// monitor id against a node, the labels of a node's path as the label export names its file, a
// received ICMP packet matched against an echo request, a device's ExcuteCmd answer split into
// commands and outputs, a backup record's "Config" archive, a version's content given CR LF line
// ends, a backup job key's property list read into a job record, a job's device list, the
// configuration-file list worked out into tree items, a file stamp's day folder, a file dialog's
// answer of several files, a batch script cut into command lines), the rest is its input.
#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/safe_file_name.h"
#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_config_file_plan.h"
#include "console/netconfig/net_config_file_selection.h"
#include "console/netconfig/net_config_job.h"
#include "console/netconfig/net_label_record.h"
#include "console/netconfig/net_mng_report_data.h"
#include "console/netconfig/net_shell_reply.h"
#include "console/netconfig/net_shell_script.h"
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
    const int which = data[0] % 14;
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
        case 10: {
            // Lines "key TAB name TAB kind TAB time": every item hangs under an earlier one, the
            // root or the top level, and each entry adds at most one item and a day's three.
            NetConfigFilePlan plan({2026, 12, 31});
            std::size_t entries = 0, start = 0;
            while (start < text.size() && entries < 4096) {
                std::size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                std::string fields[4];
                std::size_t at = start;
                for (int f = 0; f < 4 && at <= end; ++f) {
                    std::size_t tab = text.find('\t', at);
                    if (tab == std::string::npos || tab > end || f == 3) tab = end;
                    fields[f] = text.substr(at, tab - at);
                    at = tab + 1;
                }
                ++entries;
                if (!plan.AddEntry(fields[0], fields[1], fields[2], fields[3])) break;
                start = end + 1;
            }
            const auto& items = plan.Items();
            if (items.size() > entries * 4) __builtin_trap();
            for (std::size_t i = 0; i < items.size(); ++i) {
                const int parent = items[i].parent;
                if (parent != NetConfigFilePlan::kUnderRoot &&
                    parent != NetConfigFilePlan::kTopLevel &&
                    (parent < 0 || static_cast<std::size_t>(parent) >= i))
                    __builtin_trap();
            }
            break;
        }
        case 11: {
            // Three bytes of a date (a year from 2000, a month, a day), then a stamp.
            if (text.size() < 3) break;
            const CalendarDate today{2000 + static_cast<unsigned char>(text[0]) % 100,
                                     1 + static_cast<unsigned char>(text[1]) % 12,
                                     1 + static_cast<unsigned char>(text[2]) % 28};
            const std::string stamp = StampOfServerTime(text.substr(3));
            if (stamp.find_first_of(" -") != std::string::npos) __builtin_trap();
            const DayFolderName folder = DayFolderOf(stamp, today);
            if ((folder.kind == DayFolderKind::kNone) != stamp.empty()) __builtin_trap();
            if (!stamp.empty() && folder.text.empty()) __builtin_trap();
            if (DownloadItemText(stamp).size() > stamp.size() + 5) __builtin_trap();
            break;
        }
        case 12: {
            const NetConfigFileSelection selection = SplitFileSelection(text.data(), text.size());
            if (selection.paths.size() != selection.names.size()) __builtin_trap();
            for (std::size_t i = 0; i < selection.paths.size(); ++i) {
                const std::string& path = selection.paths[i];
                const std::string& name = selection.names[i];
                if (path.size() < name.size() ||
                    path.compare(path.size() - name.size(), name.size(), name) != 0)
                    __builtin_trap();
            }
            break;
        }
        case 13: {
            // No command keeps a line end, and none runs past the script's first NUL.
            const std::list<std::string> lines = NetShellScript::ToCommandLines(text);
            const std::size_t nul = text.find('\0');
            const std::size_t used = nul == std::string::npos ? text.size() : nul;
            std::size_t total = 0;
            for (const std::string& line : lines) {
                if (line.find("\r\n") != std::string::npos) __builtin_trap();
                total += line.size();
            }
            if (total > used) __builtin_trap();
            break;
        }
        default:
            break;
    }
    return 0;
}
