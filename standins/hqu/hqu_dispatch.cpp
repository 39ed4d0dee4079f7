#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "hqu_server_impl.h"

namespace standins {
namespace {

// The reply word a command's bare reply head carries: its kind, or 0 for counted replies.
int32_t ReplyKind(int32_t command) {
    switch (command) {
        case 1:
        case 2:
        case 4:
        case 6:
        case 32:
        case 99:
        case 100:
        case 272:
        case 292:
        case 293:
        case 294:
            return 1;
        case 97:
        case 256:
        case 295:
        case 512:
            return 2;
        default:
            return 0;
    }
}

bool AnswersWithText(int32_t command) {
    switch (command) {
        case 96:
        case 274:
        case 278:
        case 279:
        case 288:
        case 289:
            return true;
        default:
            return false;
    }
}

}  // namespace

namespace hqu {

std::vector<uint8_t> TextReply(const std::string& text, int32_t status) {
    std::vector<uint8_t> out(kTextReplySize, 0);
    PutI32(out.data(), kTextReplySize);
    PutText(out.data() + 4, 52, text);
    PutI32(out.data() + 56, status);
    return out;
}

std::vector<uint8_t> BareHead(int32_t word, int32_t status) {
    ReplyWriter w;
    w.Head(word, status);
    return std::move(w.bytes());
}

std::vector<uint8_t> StatusReply(int32_t command, int32_t status) {
    if (AnswersWithText(command)) return TextReply({}, status);
    if (command == 33 || command == 35) {
        const int32_t size = command == 33 ? kRegTSReplySize : kRegTSReplyExSize;
        std::vector<uint8_t> out(static_cast<size_t>(size), 0);
        PutI32(out.data(), size);
        PutI32(out.data() + 208, status);
        return out;
    }
    if (command == 101) {
        std::vector<uint8_t> out(kRegDSReplyExSize, 0);
        PutI32(out.data(), kRegDSReplyExSize);
        PutI32(out.data() + 56, status);
        return out;
    }
    return BareHead(ReplyKind(command), status);
}

bool PrintableText(const std::string& text, size_t max) {
    if (text.size() > max) return false;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace hqu

Reply HqUServer::Impl::Handle(const RequestHead& head, const std::vector<uint8_t>& body,
                              const std::string& peer) {
    const int32_t command = head.command;
    std::string text;
    if (!body.empty() && head.command != 33 && head.command != 35 && head.command != 96 &&
        head.command != 101) {
        if (!BodyText(body.data(), body.size(), &text))
            return {StatusReply(command, kHqUBadRequest)};
    }
    if (!head.name_ok) return {StatusReply(command, kHqUNameRefused)};

    // The monitors are read before the registry is locked, so a walk of the tree holds up no
    // other request.
    TreeContents tree;
    bool tree_read = false;
    if (command == 1 || command == 2 || command == 8 || command == 272 || command == 277) {
        tree_read = ReadTree(options_.data_host, &tree);
    }

    std::lock_guard<std::mutex> lock(registry_mu_);
    switch (command) {
        case 1:
            return Tasks(head, tree_read ? &tree : nullptr, nullptr, nullptr);
        case 2:
            return Tasks(head, tree_read ? &tree : nullptr, &text, nullptr);
        case 8:
            return Tasks(head, tree_read ? &tree : nullptr, nullptr, &text);
        case 3:
            return Plans(nullptr);
        case 4:
            return Plans(&text);
        case 5:
            return Concurrent(command, nullptr);
        case 6:
        case 7:
            return Concurrent(command, &text);
        case 32:
            return Heartbeat(head, peer);
        case 97:
            return DeviceHeartbeat(head, peer);
        case 33:
        case 35:
            return RegisterTS(head, body);
        case 96:
        case 101:
            return RegisterDS(head, body, peer);
        case 99:
        case 100: {
            auto it = registry_.task_servers.find(head.name);
            if (it == registry_.task_servers.end()) return {BareHead(1, kHqUUnknownServer)};
            TaskServer updated = it->second;
            updated.running = command == 100;
            if (!store_.SaveTaskServer(head.name, updated)) return {BareHead(1, kHqUStoreFailed)};
            it->second = updated;
            return {BareHead(1, kHqUOk)};
        }
        case 256:
            return DBServerInfo(text);
        case 272:
            return TaskServerInfo(text, tree_read ? &tree : nullptr);
        case 273:
        case 276:
        case 281: {
            ReplyWriter data;
            if (command == 273) {
                for (const auto& [name, dbs] : registry_.db_servers) data.TextWithNul(name);
            } else {
                for (const auto& [name, ts] : registry_.task_servers) {
                    if (command == 276 || ts.number[0] == head.argument) data.TextWithNul(name);
                }
            }
            ReplyWriter w;
            w.Head(static_cast<int32_t>(data.bytes().size()), kHqUOk);
            w.Bytes(data.bytes().data(), data.bytes().size());
            return {std::move(w.bytes())};
        }
        case 274:
        case 278:
        case 279: {
            std::string device = text;
            if (command == 279) {
                std::string type;
                if (!SplitMonitorId(text, &device, &type)) return {TextReply({}, kHqUNotFound)};
            }
            auto placed = registry_.placement.find(device);
            if (placed == registry_.placement.end()) return {TextReply({}, kHqUNotFound)};
            auto ts = registry_.task_servers.find(placed->second);
            if (ts == registry_.task_servers.end()) return {TextReply({}, kHqUNotFound)};
            // Every form names the server: the console turns the name into an address itself
            // (QueryTSAddressByName, the DB-server list).
            return {TextReply(ts->first, kHqUOk)};
        }
        case 277:
            return Overall(tree_read ? &tree : nullptr);
        case 280:
            return DevicesOf(head);
        case 288: {
            auto it = registry_.task_servers.find(head.name);
            if (it == registry_.task_servers.end()) return {TextReply({}, kHqUUnknownServer)};
            return {TextReply(it->second.address, kHqUOk)};
        }
        case 289: {
            auto it = registry_.db_servers.find(head.name);
            if (it == registry_.db_servers.end()) return {TextReply({}, kHqUUnknownServer)};
            return {TextReply(it->second.address, kHqUOk)};
        }
        case 290:
        case 291: {
            ReplyWriter data;
            if (command == 290) {
                for (const auto& [name, ts] : registry_.task_servers) {
                    data.TextWithNul(name);
                    data.TextWithNul(ts.label);
                    data.TextWithNul(ts.address);
                }
            } else {
                for (const auto& [name, dbs] : registry_.db_servers) {
                    data.TextWithNul(name);
                    data.TextWithNul(dbs.label);
                    data.TextWithNul(dbs.address);
                }
            }
            ReplyWriter w;
            w.Head(static_cast<int32_t>(data.bytes().size()), kHqUOk);
            w.Bytes(data.bytes().data(), data.bytes().size());
            return {std::move(w.bytes())};
        }
        case 292:
            return Rename(head, text);
        case 293: {
            if (registry_.task_servers.count(head.name) == 0)
                return {BareHead(1, kHqUUnknownServer)};
            return {BareHead(1, RemoveTaskServer(head.name))};
        }
        case 294:
            return RemoveDead(head);
        case 295:
            return RemoveDB(head);
        case 512:
            return {BareHead(2, Balance())};
        default:
            return {BareHead(0, kHqUUnknownCommand), true};
    }
}

}  // namespace standins
