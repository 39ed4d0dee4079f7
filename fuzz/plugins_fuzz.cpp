// Feeds arbitrary bytes to the plug-ins' readers. The first byte picks the reader, the rest is
// its input:
//   0  a test-run reply as the result table reads it: a table never has a row wider than its
//      fields
//   1  a definition key and a device type (split at the first zero byte): a key the rule lets
//      through names a file inside the configuration folder and nests no key
//   2  a reply copied into a buffer (capacity and kind from the next two bytes): never a byte
//      past the reply's zero byte, nothing at all when it does not fit
//   3  a serialised property value shown as text in both languages' patterns
//   4  the stand-in's choice of a stored reply: choices of "name=value" lines separated by an
//      empty line, the last block the call's parameters; the chosen one holds, none before it
//      (MarkupWatch's replies are chosen by "_url" this way)
//   5  an XML test-run reply as MarkupWatch's result table reads it, in a buffer of exactly its
//      bytes (no zero byte behind): every row is a child of the root, read within the length
//   6  a TalkWithQueue.dyn body (the buffer's capacity from the next byte): the result bytes
//      and their zero byte only on run state "1", never a byte past the capacity
//   7  VarbindWatch's stored OID list: read and written again it gives the text up to its last
//      ";", and every OID it holds is one entry
//   8  an AllMac answer block of exactly its bytes: what is shown lies inside the block
//   9  a name from the server that would enter a key path: one let through nests no key
//  10  an agent's log block as JournalFetch's viewer reads it: at most 100 lines, each the
//      bytes of one NUL-terminated line of the block with CR LF, none empty, nothing past the
//      block
//  11  a stored reply sent as lines by the stand-ins and read back by the viewer: the lines up
//      to the first empty one, each as it was stored
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "journalfetch/agent_log.h"
#include "markupwatch/xml_reply.h"
#include "markupwatch/xml_test_run.h"
#include "plugins/common/task_side_call.h"
#include "plugins/common/threshold_writer.h"
#include "querywatch/definition_key.h"
#include "querywatch/sql_reply.h"
#include "task_server_verbs.h"
#include "varbindwatch/oid_list.h"
#include "varbindwatch/oid_test_read.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void ReadReply(const std::string& text) {
    querywatch::SqlTable table;
    std::string message;
    if (querywatch::ParseSqlReply(text.c_str(), table, message) == querywatch::SqlReplyKind::kTable)
        for (const auto& row : table.rows) Require(row.size() <= table.titles.size());
}

void CheckKey(const std::string& input) {
    const std::size_t cut = input.find('\0');
    const std::string key = input.substr(0, cut);
    const std::string type = cut == std::string::npos ? std::string() : input.substr(cut + 1);
    if (!querywatch::IsValidDefinitionKey(key, type)) return;
    Require(key.find('\\') == std::string::npos && key.find('/') == std::string::npos);
    Require(querywatch::DefinitionNotifyText(type, key).size() <= querywatch::kMaxNotifyText);
    const std::filesystem::path file =
        (std::filesystem::path("bin/conf") / (key + ".ini")).lexically_normal();
    Require(file.parent_path() == std::filesystem::path("bin/conf"));
}

void CopyReply(const std::string& input) {
    if (input.size() < 2) return;
    const std::size_t capacity = static_cast<unsigned char>(input[0]);
    const bool binary = (input[1] & 1) != 0;
    const std::string bytes = input.substr(2);
    vorn::VariableData reply =
        binary ? vorn::VariableData(bytes.data(), static_cast<int>(bytes.size()))
               : vorn::VariableData(bytes.c_str());
    const std::size_t length = binary ? bytes.size() : std::strlen(bytes.c_str());
    constexpr char kCanary = '\x5a';
    std::vector<char> buffer(capacity + 16, kCanary);
    const auto result =
        tarvex::plugins::CopyTaskReply(reply, capacity ? buffer.data() : nullptr, capacity);
    std::size_t untouchedFrom = 0;
    if (result == tarvex::plugins::TaskCallResult::kReply) {
        Require(length + 1 <= capacity);
        Require(buffer[length] == '\0');
        Require(std::memcmp(buffer.data(), bytes.data(), length) == 0);
        untouchedFrom = length + 1;
    } else {
        Require(result == tarvex::plugins::TaskCallResult::kTooLarge);
        Require(length + 1 > capacity);
    }
    for (std::size_t i = untouchedFrom; i < buffer.size(); ++i) Require(buffer[i] == kCanary);
}

void ValueText(const std::string& input) {
    vorn::VariableData value;
    if (!value.Deserialize(input.data(), static_cast<int>(input.size()))) return;
    for (unsigned long locale : {1033ul, 2052ul, 0ul})
        tarvex::plugins::ThresholdValueText(value, locale);
}

void ChooseReply(const std::string& input) {
    std::vector<standins::web::StoredChoice> blocks(1);
    std::size_t at = 0;
    while (at <= input.size()) {
        std::size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(at, end - at);
        if (line.empty()) {
            blocks.emplace_back();
        } else {
            const std::size_t eq = line.find('=');
            blocks.back().emplace_back(line.substr(0, eq),
                                       eq == std::string::npos ? "" : line.substr(eq + 1));
        }
        at = end + 1;
    }
    std::map<std::string, std::string> parameters;
    for (const auto& [name, value] : blocks.back()) parameters[name] = value;
    blocks.pop_back();
    auto holds = [&](const standins::web::StoredChoice& choice) {
        bool answers = false;
        for (const auto& [name, value] : choice) {
            if (name == "reply") {
                answers = true;
            } else if (name != "repeat" && name != "ran" && name != "block" && name != "form") {
                auto given = parameters.find(name);
                if (given == parameters.end() || given->second != value) return false;
            }
        }
        return answers;
    };
    const int chosen = standins::web::ChooseStoredReply(blocks, parameters);
    Require(chosen >= -1 && chosen < static_cast<int>(blocks.size()));
    const int end = chosen < 0 ? static_cast<int>(blocks.size()) : chosen;
    for (int i = 0; i < end; ++i) Require(!holds(blocks[static_cast<std::size_t>(i)]));
    if (chosen >= 0) {
        Require(holds(blocks[static_cast<std::size_t>(chosen)]));
        const standins::web::StoredReply reply =
            standins::web::StoredReplyOf(blocks[static_cast<std::size_t>(chosen)]);
        Require(reply.found);
        Require(reply.reply.size() <= static_cast<std::size_t>(standins::web::kMaxReplyRepeat));
    }
}

void ReadXmlRows(const std::string& input) {
    // A buffer of exactly the reply's bytes: a read past them is the sanitizer's to see.
    std::vector<char> bytes(input.begin(), input.end());
    std::vector<markupwatch::XmlRow> rows;
    std::string message;
    const auto kind = markupwatch::ParseXmlRows(bytes.data(), bytes.size(), rows, message);
    if (kind != markupwatch::XmlReplyKind::kRows) Require(rows.empty());
    for (const auto& row : rows) Require(!row.node.empty());
}

void ReadTalkBody(const std::string& input) {
    if (input.empty()) return;
    const std::size_t capacity = static_cast<unsigned char>(input[0]);
    const std::vector<char> body(input.begin() + 1, input.end());
    constexpr char kCanary = '\x33';
    std::vector<char> buffer(capacity + 16, kCanary);
    const auto result =
        markupwatch::ReadTalkWithQueueBody(body.data(), body.size(), buffer.data(), capacity);
    std::size_t untouchedFrom = 0;
    if (result == tarvex::plugins::TaskCallResult::kReply) {
        const std::string text(body.data(), ::strnlen(body.data(), body.size()));
        Require(text.size() < body.size());
        Require(text.size() >= 2 && text.back() == '1');
        const std::size_t length = body.size() - text.size() - 1;
        Require(length + 1 <= capacity && buffer[length] == '\0');
        untouchedFrom = length + 1;
    }
    for (std::size_t i = untouchedFrom; i < buffer.size(); ++i) Require(buffer[i] == kCanary);
}

void ReadOidList(const std::string& input) {
    const std::vector<std::string> oids = varbindwatch::ParseOidList(input);
    const std::size_t last = input.rfind(';');
    Require(varbindwatch::JoinOidList(oids) ==
            (last == std::string::npos ? std::string() : input.substr(0, last + 1)));
    for (const std::string& oid : oids) Require(oid.find(';') == std::string::npos);
}

void ReadAllMacAnswer(const std::string& input) {
    const std::vector<char> block(input.begin(), input.end());
    const std::string shown = varbindwatch::OidAnswerText(block.data(), block.size());
    Require(shown.size() <= block.size());
    Require(shown.find('\0') == std::string::npos);
    Require(input.find(shown) != std::string::npos);
}

void CheckKeyName(const std::string& input) {
    if (!varbindwatch::IsSafeKeyName(input)) return;
    Require(!input.empty() && input.size() < 256 && input.find('\\') == std::string::npos);
    for (const char c : input) Require(static_cast<unsigned char>(c) >= 0x20);
}

// The viewer's lines of a text (each ends with CR LF).
std::vector<std::string> ShownLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        Require(end != std::string::npos);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

void ReadLogBlock(const std::string& bytes) {
    const vorn::VariableData block(bytes.data(), static_cast<int>(bytes.size()));
    std::string text;
    Require(AgentLogText(block, text));
    const std::vector<std::string> lines = ShownLines(text);
    Require(lines.size() <= static_cast<std::size_t>(kAgentLogMostLines));
    std::size_t at = 0;
    for (const std::string& line : lines) {
        Require(!line.empty() && line.find('\0') == std::string::npos);
        Require(bytes.compare(at, line.size(), line) == 0);
        at += line.size() + 1;
    }
    Require(at <= bytes.size() + 1);
    std::string untouched = kAgentLogLoading;
    Require(!AgentLogText(vorn::VariableData(bytes.c_str()), untouched));
    Require(untouched == kAgentLogLoading);
}

void SendLines(const std::string& input) {
    const std::string reply = input.substr(0, input.find('\0'));
    const std::string block = standins::web::StoredReplyLines(reply);
    std::string text;
    Require(AgentLogText(vorn::VariableData(block.data(), static_cast<int>(block.size())), text));
    std::vector<std::string> stored;
    for (std::size_t at = 0; at < reply.size();) {
        std::size_t end = reply.find('\n', at);
        if (end == std::string::npos) end = reply.size();
        if (end == at || stored.size() == static_cast<std::size_t>(kAgentLogMostLines)) break;
        stored.push_back(reply.substr(at, end - at));
        at = end + 1;
    }
    Require(ShownLines(text) == stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 12) {
        case 0:
            ReadReply(input.substr(0, input.find('\0')));
            break;
        case 1:
            CheckKey(input);
            break;
        case 2:
            CopyReply(input);
            break;
        case 3:
            ValueText(input);
            break;
        case 4:
            ChooseReply(input);
            break;
        case 5:
            ReadXmlRows(input);
            break;
        case 6:
            ReadTalkBody(input);
            break;
        case 7:
            ReadOidList(input);
            break;
        case 8:
            ReadAllMacAnswer(input);
            break;
        case 9:
            CheckKeyName(input);
            break;
        case 10:
            ReadLogBlock(input);
            break;
        case 11:
            SendLines(input);
            break;
    }
    return 0;
}
