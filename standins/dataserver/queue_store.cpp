#include "queue_store.h"

#include <chrono>

#include "foundation/values/variable_data.h"

namespace standins {
namespace {

// How often a long wait looks whether its client is still there.
constexpr auto kPeerCheck = std::chrono::milliseconds(250);

bool ValidQueueName(const std::string& name) {
    if (name.empty() || name.size() >= 100) return false;
    for (unsigned char c : name)
        if (c < 0x20) return false;
    return true;
}

// A pushed record must be what a popping client can decode: total length = its size, a label
// ending inside it, and a whole typed value behind the label.
bool ValidRecord(std::string_view record) {
    wire::Reader r(record);
    int32_t total = 0;
    std::string label;
    if (!r.I32(total) || static_cast<size_t>(total) != record.size()) return false;
    if (!r.CString(label) || r.remaining() == 0) return false;
    vorn::VariableData value;
    return value.Deserialize(reinterpret_cast<const char*>(r.here()),
                             static_cast<int>(r.remaining()));
}

}  // namespace

bool QueueStore::Open(const std::string& path, std::string* error) {
    if (!db_.Open(path, error)) return false;
    const char* schema =
        "CREATE TABLE IF NOT EXISTS queues(name TEXT PRIMARY KEY, created INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS messages(id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " queue TEXT NOT NULL, priority INTEGER NOT NULL, time INTEGER NOT NULL,"
        " record BLOB NOT NULL);"
        "CREATE INDEX IF NOT EXISTS messages_order ON messages(queue, priority DESC, id);";
    return db_.Exec(schema, error);
}

void QueueStore::SetStopping(bool stopping) {
    std::lock_guard lock(mutex_);
    shutdown_ = stopping;
    changed_.notify_all();
}

bool QueueStore::Exists(const std::string& name) {
    SqlStatement s(db_, "SELECT 1 FROM queues WHERE name = ?");
    s.BindText(1, name);
    return s.Step();
}

bool QueueStore::Front(const std::string& name, QueueMessage& out) {
    SqlStatement s(db_,
                   "SELECT id, priority, time, record FROM messages WHERE queue = ?"
                   " ORDER BY priority DESC, id LIMIT 1");
    s.BindText(1, name);
    if (!s.Step()) return false;
    out.id = s.ColumnInt(0);
    out.priority = static_cast<int32_t>(s.ColumnInt(1));
    out.time = s.ColumnInt(2);
    out.record = s.ColumnBlob(3);
    return true;
}

int32_t QueueStore::OpenQueue(const std::string& name, uint32_t flags) {
    if (!ValidQueueName(name)) return kBadQueueName;
    std::lock_guard lock(mutex_);
    if (Exists(name)) return 1;
    // Flag 1 (open, made on first use here) and flag 2 (a queue the caller owns) both create a
    // missing queue; without either a missing queue is an error.
    if (!(flags & 3)) return kNoSuchQueue;
    SqlStatement s(db_, "INSERT INTO queues(name, created) VALUES(?, ?)");
    s.BindText(1, name);
    s.BindInt(2, NowSeconds());
    return s.Run() ? 1 : kQueueStoreFailed;
}

int32_t QueueStore::Push(const std::string& name, std::string_view record, uint8_t flag) {
    if (!ValidRecord(record)) return kBadQueueRecord;
    std::lock_guard lock(mutex_);
    if (!Exists(name)) return kNoSuchQueue;
    SqlStatement s(db_, "INSERT INTO messages(queue, priority, time, record) VALUES(?, ?, ?, ?)");
    s.BindText(1, name);
    s.BindInt(2, flag & 1);
    s.BindInt(3, NowSeconds());
    s.BindBlob(4, record);
    if (!s.Run()) return kQueueStoreFailed;
    changed_.notify_all();
    return 1;
}

int32_t QueueStore::Take(const std::string& name, bool remove, uint32_t wait_ms,
                         const std::function<bool()>& gone, QueueMessage& out) {
    using Clock = std::chrono::steady_clock;
    const bool unlimited = wait_ms == 0xFFFFFFFFu;
    const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : wait_ms);
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!Exists(name)) return kNoSuchQueue;
        if (Front(name, out)) {
            if (remove) {
                SqlStatement s(db_, "DELETE FROM messages WHERE id = ?");
                s.BindInt(1, out.id);
                if (!s.Run()) return kQueueStoreFailed;
            }
            return 1;
        }
        if (shutdown_) return kWaitTimedOut;
        auto now = Clock::now();
        if (!unlimited && now >= deadline) return kWaitTimedOut;
        auto until = now + kPeerCheck;
        if (!unlimited && deadline < until) until = deadline;
        changed_.wait_until(lock, until);
        if (gone && gone()) return kWaitTimedOut;
    }
}

int32_t QueueStore::Count(const std::string& name, int32_t& count) {
    std::lock_guard lock(mutex_);
    if (!Exists(name)) return kNoSuchQueue;
    SqlStatement s(db_, "SELECT COUNT(*) FROM messages WHERE queue = ?");
    s.BindText(1, name);
    if (!s.Step()) return kQueueStoreFailed;
    count = static_cast<int32_t>(s.ColumnInt(0));
    return 1;
}

int32_t QueueStore::Clear(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!Exists(name)) return kNoSuchQueue;
    SqlStatement s(db_, "DELETE FROM messages WHERE queue = ?");
    s.BindText(1, name);
    return s.Run() ? 1 : kQueueStoreFailed;
}

int32_t QueueStore::Delete(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!Exists(name)) return kNoSuchQueue;
    SqlTransaction t(db_);
    SqlStatement m(db_, "DELETE FROM messages WHERE queue = ?");
    m.BindText(1, name);
    SqlStatement q(db_, "DELETE FROM queues WHERE name = ?");
    q.BindText(1, name);
    if (!m.Run() || !q.Run() || !t.Commit()) return kQueueStoreFailed;
    changed_.notify_all();  // waiters on this queue answer 231
    return 1;
}

std::vector<std::string> QueueStore::Names() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    SqlStatement s(db_, "SELECT name FROM queues ORDER BY name");
    while (s.Step()) names.push_back(s.ColumnText(0));
    return names;
}

std::string QueueStore::Handle(const Request& request, Session& session) {
    const auto* body = reinterpret_cast<const uint8_t*>(request.body.data());
    switch (request.command) {
        case 2: {  // OpenMQ: name at 4 (100), second name at 104 (50), number at 156, flags at 160
            std::string name = wire::FieldText(request.body, 4, 100);
            int32_t status = OpenQueue(name, wire::GetU32(body + 160));
            if (status == 1) session.queue = name;
            return ReplyHead(kQueue, status);
        }
        case 7: {  // all queue names
            std::vector<std::string> names = Names();
            std::string list;
            wire::PutI32(list, 0);
            wire::PutI32(list, static_cast<int32_t>(names.size()));
            for (const auto& n : names) list.append(n.c_str(), n.size() + 1);
            wire::PatchI32(list, 0, static_cast<int32_t>(list.size()));
            std::string out = ReplyHead(kQueue, 1);
            PutCounted(out, list);
            return out;
        }
        default:
            break;
    }
    // Command 5: an operation on the connection's open queue.
    if (session.queue.empty()) return ReplyHead(kQueue, kNoQueueOpen);
    const std::string& name = session.queue;
    uint8_t op = request.operation();
    uint8_t flag = body[5];
    uint32_t argument = wire::GetU32(body + 8);
    switch (op) {
        case 1:
            return ReplyHead(kQueue, Push(name, request.parts.at(0), flag));
        case 2:
        case 3:
        case 4:
        case 5: {
            bool remove = op == 2 || op == 4;
            uint32_t wait = (op == 4 || op == 5) ? 0xFFFFFFFFu : argument;
            QueueMessage message;
            int32_t status = Take(
                name, remove, wait, [&session] { return session.PeerGone(); }, message);
            std::string out = ReplyHead(kQueue, status);
            if (status != 1) return out;
            std::string data;
            wire::PutI32(data, 24);
            wire::PutI32(data, message.priority);
            wire::PutI64(data, message.time);
            wire::PutI32(data, static_cast<int32_t>(message.record.size()));
            wire::PutI32(data, static_cast<int32_t>(message.id & 0x7FFFFFFF));
            data += message.record;
            PutCounted(out, data);
            return out;
        }
        case 6:
            return ReplyHead(kQueue, Delete(name));
        case 7: {
            int32_t count = 0;
            int32_t status = Count(name, count);
            std::string out = ReplyHead(kQueue, status);
            if (status == 1) wire::PutI32(out, count);
            return out;
        }
        case 8:
            return ReplyHead(kQueue, Clear(name));
        default:
            return ReplyHead(kQueue, 2);
    }
}

}  // namespace standins
