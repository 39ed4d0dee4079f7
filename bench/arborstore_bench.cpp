// Arborstore against LMDB and SQLite on the same work, per call, beside 1k and 100k siblings:
//   append one sub-key; open a key by path and read one of its properties (each side opens by
//   path and reads); read a property through an open handle (our key handle, an LMDB read
//   transaction, a SQLite statement inside an open transaction); list the sub-keys; build a
//   100k-key tree (1k groups of 100 keys, three properties each) and a 100k-sibling key; export
//   and import a 10k-key sub-tree; reopen after a forced close (the repair walks the tree).
// Each peer keeps the same model: a key is (parent path, name), a property (key, name, value).
// Every write is its own transaction. The matching mode writes without fsync, as every
// Arborstore call writes its pages through to the files when it returns ("lmdb", "sqlite");
// the peers' usual durable mode syncs every transaction ("lmdb-durable", "sqlite-durable").
#include <fcntl.h>
#include <lmdb.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "pages/qd_exception.h"

namespace {

using vorn::VariableData;

// Makes a new temporary folder and removes it with everything in it on destruction. The stores
// hold it through a pointer, since a copy of the object would remove the same folder when it dies.
class Folder {
public:
    Folder() {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/arbbench-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~Folder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::string KeyName(int i) { return "k" + std::to_string(i); }

// ---------------------------------------------------------------- Arborstore

struct Store {
    // The destructor body runs before the members are destroyed, so the handles are closed before
    // the folder and the store's files in it are removed.
    std::unique_ptr<Folder> folder = std::make_unique<Folder>();
    void* file = nullptr;
    void* main = nullptr;
    Store() {
        std::string base = folder->File("s");
        if (ARB_OpenFile(base.c_str(), file, 0) != 1) std::abort();
        // Flag 1 creates the main key in the new store. The opens of keys that already exist pass
        // 8 instead.
        if (ARB_OpenKey(file, main, "m", "", 1) != 1) std::abort();
    }
    ~Store() {
        ARB_CloseARBHandle(main);
        ARB_CloseARBFHandle(file);
    }
    void AppendChildren(int n) {
        for (int i = 0; i < n; ++i) {
            // The call takes the name by reference and hands back a generated one when it is
            // empty, so it needs a string variable and not a temporary.
            std::string name = KeyName(i);
            if (ARB_AppendSubKey(main, name) != 1) std::abort();
        }
    }
};

// ---------------------------------------------------------------- LMDB

struct Lmdb {
    // Keys are flat strings: m\\k0 stands for a key and m\\k0/p for its property p. LMDB sorts by
    // bytes, so everything below one path prefix lies together, which List depends on.
    std::unique_ptr<Folder> folder = std::make_unique<Folder>();
    MDB_env* env = nullptr;
    MDB_dbi dbi = 0;
    explicit Lmdb(bool durable = false) {
        mdb_env_create(&env);
        // Sets the map to 4 GiB, the most the database can grow to. Writes beyond that would fail,
        // so it must stay above what the largest build needs.
        mdb_env_set_mapsize(env, size_t(1) << 32);
        unsigned flags = durable ? 0 : MDB_NOSYNC | MDB_NOMETASYNC;
        if (mdb_env_open(env, folder->Path().c_str(), flags, 0600) != 0) std::abort();
        MDB_txn* txn = nullptr;
        mdb_txn_begin(env, nullptr, 0, &txn);
        // The handle of the unnamed database becomes usable by later transactions only once the
        // transaction that opened it has committed.
        mdb_dbi_open(txn, nullptr, 0, &dbi);
        mdb_txn_commit(txn);
    }
    ~Lmdb() { mdb_env_close(env); }
    bool Put(const std::string& key, const std::string& value) {
        MDB_txn* txn = nullptr;
        mdb_txn_begin(env, nullptr, 0, &txn);
        MDB_val k{key.size(), const_cast<char*>(key.data())};
        MDB_val v{value.size(), const_cast<char*>(value.data())};
        // With MDB_NOOVERWRITE an existing key is an error and Put returns false. A repeated name
        // therefore stops the run instead of being timed as an update.
        int rc = mdb_put(txn, dbi, &k, &v, MDB_NOOVERWRITE);
        mdb_txn_commit(txn);
        return rc == 0;
    }
    bool Get(const std::string& key, std::string& value) {
        MDB_txn* txn = nullptr;
        mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn);
        MDB_val k{key.size(), const_cast<char*>(key.data())};
        MDB_val v;
        int rc = mdb_get(txn, dbi, &k, &v);
        if (rc == 0) value.assign(static_cast<char*>(v.mv_data), v.mv_size);
        mdb_txn_abort(txn);
        return rc == 0;
    }
    // Names of the keys directly below `prefix` ("m\" lists m's children).
    size_t List(const std::string& prefix, std::vector<std::string>& names) {
        MDB_txn* txn = nullptr;
        mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn);
        MDB_cursor* cursor = nullptr;
        mdb_cursor_open(txn, dbi, &cursor);
        MDB_val k{prefix.size(), const_cast<char*>(prefix.data())};
        MDB_val v;
        // MDB_SET_RANGE goes to the first key not below the prefix, and the loop ends at the first
        // key that no longer starts with it. The cost thus follows the size of the sub-tree and
        // not that of the database.
        for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE); rc == 0;
             rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
            std::string key(static_cast<char*>(k.mv_data), k.mv_size);
            if (key.compare(0, prefix.size(), prefix) != 0) break;
            std::string rest = key.substr(prefix.size());
            if (rest.find('\\') == std::string::npos && rest.find('/') == std::string::npos)
                names.push_back(rest);
        }
        // LMDB does not free the cursors of a read-only transaction when it ends, so the cursor
        // has to be closed here.
        mdb_cursor_close(cursor);
        mdb_txn_abort(txn);
        return names.size();
    }
};

// ---------------------------------------------------------------- SQLite

struct Sqlite {
    std::unique_ptr<Folder> folder = std::make_unique<Folder>();
    sqlite3* db = nullptr;
    explicit Sqlite(bool durable = false) {
        if (sqlite3_open(folder->File("db").c_str(), &db) != SQLITE_OK) std::abort();
        // FULL with a write-ahead log syncs the log at each commit. OFF asks for no sync at all,
        // and the memory journal keeps the rollback data off the disk.
        Exec(durable ? "PRAGMA synchronous=FULL; PRAGMA journal_mode=WAL;"
                     : "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;");
        // The UNIQUE constraint also gives the index on (parent, name) that the lookups by name
        // use. Main key m gets id 1, which is why the other statements say parent=1.
        Exec(
            "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, UNIQUE(parent, "
            "name));"
            "CREATE TABLE props(key INTEGER, name TEXT, value BLOB, PRIMARY KEY(key, name));"
            "INSERT INTO keys(id, parent, name) VALUES(1, 0, 'm');");
    }
    ~Sqlite() { sqlite3_close(db); }
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s\n", error);
            std::abort();
        }
    }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) std::abort();
        return statement;
    }
    // Without an open transaction each insert commits by itself, as the sibling build wants. The
    // set-up of the shared database calls this between BEGIN and COMMIT to make it one
    // transaction.
    void AppendChildren(int parent, int n) {
        sqlite3_stmt* insert = Prepare("INSERT INTO keys(parent, name) VALUES(?, ?)");
        for (int i = 0; i < n; ++i) {
            std::string name = KeyName(i);
            sqlite3_bind_int(insert, 1, parent);
            // The string lives for one round only, so SQLite is told to take its own copy.
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
};

// ---------------------------------------------------------------- stores beside N siblings
// Main key m holds N keys k0..k(N-1); every 100th key holds property p. Appends during a run add
// keys named a<counter>, so the sibling count stays about N.

constexpr int kWithProperty = 100;

// Built on the first call for a given N and then shared by the benchmarks of that size. Callers
// fetch it before their timed loop, so the build is not measured. Names appended by a benchmark
// stay in it for the later ones.
template <int N>
Store& OursSiblings() {
    static std::unique_ptr<Store> store = [] {
        auto s = std::make_unique<Store>();
        s->AppendChildren(N);
        // Gives p to k0, k100, k200 and so on, with the key's number as its value. For N = 1000
        // that is ten keys, and the read benchmarks pick only from these.
        for (int i = 0; i < N; i += kWithProperty) {
            void* key = nullptr;
            if (ARB_OpenKey(s->file, key, "m", KeyName(i), 8) != 1) std::abort();
            VariableData value(i);
            if (ARB_AppendProperty(key, "p", value) != 1) std::abort();
            ARB_CloseARBHandle(key);
        }
        return s;
    }();
    return *store;
}

template <int N>
Lmdb& LmdbSiblings() {
    static std::unique_ptr<Lmdb> db = [] {
        auto d = std::make_unique<Lmdb>();
        MDB_txn* txn = nullptr;
        // One transaction covers the whole set-up, which is not measured; going through Put would
        // commit once per entry.
        mdb_txn_begin(d->env, nullptr, 0, &txn);
        for (int i = 0; i < N; ++i) {
            std::string key = "m\\" + KeyName(i);
            MDB_val k{key.size(), key.data()};
            MDB_val v{0, nullptr};
            mdb_put(txn, d->dbi, &k, &v, 0);
            if (i % kWithProperty == 0) {
                // The property of k100 is stored under m\\k100/p with the text 100.
                std::string pk = key + "/p";
                std::string pv = std::to_string(i);
                MDB_val k2{pk.size(), pk.data()};
                MDB_val v2{pv.size(), pv.data()};
                mdb_put(txn, d->dbi, &k2, &v2, 0);
            }
        }
        mdb_txn_commit(txn);
        return d;
    }();
    return *db;
}

template <int N>
Sqlite& SqliteSiblings() {
    static std::unique_ptr<Sqlite> db = [] {
        auto d = std::make_unique<Sqlite>();
        d->Exec("BEGIN");
        d->AppendChildren(1, N);
        for (int i = 0; i < N; i += kWithProperty) {
            // The select finds the id of the key by its name, so the property row is tied to the
            // key without a separate lookup.
            std::string sql = "INSERT INTO props SELECT id, 'p', " + std::to_string(i) +
                              " FROM keys WHERE parent=1 AND name='" + KeyName(i) + "'";
            d->Exec(sql.c_str());
        }
        d->Exec("COMMIT");
        return d;
    }();
    return *db;
}

// ---------------------------------------------------------------- append one sub-key

int appendCounter = 0;

template <int N>
void AppendOneOurs(benchmark::State& state) {
    Store& s = OursSiblings<N>();
    for (auto _ : state) {
        // The counter is shared by all append benchmarks and never reset, so a name is not used
        // twice, even when a side runs several turns on the same store. Building the name is part
        // of the time on each side.
        std::string name = "a" + std::to_string(appendCounter++);
        if (ARB_AppendSubKey(s.main, name) != 1) std::abort();
    }
    state.SetItemsProcessed(state.iterations());
}

template <int N, bool Durable>
void AppendOneLmdb(benchmark::State& state) {
    static std::unique_ptr<Lmdb> durable;
    Lmdb* db = &LmdbSiblings<N>();
    if (Durable) {
        // The constructor sets the sync mode, so the durable side runs on a database of its own,
        // made before the timed loop.
        durable = std::make_unique<Lmdb>(true);
        db = durable.get();
    }
    for (auto _ : state) {
        if (!db->Put("m\\a" + std::to_string(appendCounter++), "")) std::abort();
    }
    // The pointer is static, so without the reset the database and its folder would live on after
    // the benchmark returns.
    durable.reset();
    state.SetItemsProcessed(state.iterations());
}

template <int N, bool Durable>
void AppendOneSqlite(benchmark::State& state) {
    std::unique_ptr<Sqlite> durable;
    Sqlite* db = &SqliteSiblings<N>();
    if (Durable) {
        durable = std::make_unique<Sqlite>(true);
        db = durable.get();
    }
    sqlite3_stmt* insert = db->Prepare("INSERT INTO keys(parent, name) VALUES(1, ?)");
    for (auto _ : state) {
        std::string name = "a" + std::to_string(appendCounter++);
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
        sqlite3_reset(insert);
    }
    // Must come before the durable database is destroyed at return: sqlite3_close refuses to close
    // a connection that still has unfinalized statements.
    sqlite3_finalize(insert);
    state.SetItemsProcessed(state.iterations());
}

// ---------------------------------------------------------------- open by path and read

template <int N>
void OpenReadOurs(benchmark::State& state) {
    Store& s = OursSiblings<N>();
    // The fixed seed is the same on all three sides, so each side starts on the same sequence of
    // keys.
    std::mt19937 random(1);
    VariableData value;
    for (auto _ : state) {
        // Picks only keys that hold p. For N = 100000 the remainder is 0 to 999, so a remainder of
        // 37 reads k3700 and the highest key is k99900.
        int i = int(random() % (N / kWithProperty)) * kWithProperty;
        void* key = nullptr;
        if (ARB_OpenKey(s.file, key, "m", KeyName(i), 8) != 1) std::abort();
        if (ARB_GetKeyProperty(key, "p", value) != 1) std::abort();
        ARB_CloseARBHandle(key);
    }
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void OpenReadLmdb(benchmark::State& state) {
    Lmdb& db = LmdbSiblings<N>();
    std::mt19937 random(1);
    std::string value;
    for (auto _ : state) {
        int i = int(random() % (N / kWithProperty)) * kWithProperty;
        std::string key = "m\\" + KeyName(i);
        MDB_txn* txn = nullptr;
        mdb_txn_begin(db.env, nullptr, MDB_RDONLY, &txn);
        MDB_val k{key.size(), key.data()};
        MDB_val v;
        // Looks up the key itself before its property, to match the other sides, which also find
        // the key first and then read from it.
        if (mdb_get(txn, db.dbi, &k, &v) != 0) std::abort();
        key += "/p";
        // Appending to the string can move its buffer and changes its length, so the old pointer
        // and size in k must not be used again.
        k = MDB_val{key.size(), key.data()};
        if (mdb_get(txn, db.dbi, &k, &v) != 0) std::abort();
        // The value points into LMDB's map and is valid only while the transaction is open, so it
        // is copied before the abort.
        value.assign(static_cast<char*>(v.mv_data), v.mv_size);
        mdb_txn_abort(txn);
    }
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void OpenReadSqlite(benchmark::State& state) {
    Sqlite& db = SqliteSiblings<N>();
    sqlite3_stmt* find = db.Prepare("SELECT id FROM keys WHERE parent=1 AND name=?");
    sqlite3_stmt* read = db.Prepare("SELECT value FROM props WHERE key=? AND name='p'");
    std::mt19937 random(1);
    // One transaction spans the loop. Outside of it each select would take and release the file's
    // read lock by itself.
    db.Exec("BEGIN");
    for (auto _ : state) {
        std::string name = KeyName(int(random() % (N / kWithProperty)) * kWithProperty);
        sqlite3_bind_text(find, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(find) != SQLITE_ROW) std::abort();
        // The id is read out before the reset, because a reset ends the current row.
        sqlite3_int64 id = sqlite3_column_int64(find, 0);
        sqlite3_reset(find);
        sqlite3_bind_int64(read, 1, id);
        if (sqlite3_step(read) != SQLITE_ROW) std::abort();
        // Keeps the compiler from dropping the read, as nothing else uses the value.
        benchmark::DoNotOptimize(sqlite3_column_int(read, 0));
        sqlite3_reset(read);
    }
    db.Exec("COMMIT");
    sqlite3_finalize(find);
    sqlite3_finalize(read);
    state.SetItemsProcessed(state.iterations());
}

// ---------------------------------------------------------------- read through an open handle

template <int N>
void HandleReadOurs(benchmark::State& state) {
    Store& s = OursSiblings<N>();
    void* key = nullptr;
    // N / 2 gives k500 or k50000, both multiples of 100 and so keys that hold p. Another N must
    // keep N / 2 a multiple of kWithProperty, or the read aborts.
    if (ARB_OpenKey(s.file, key, "m", KeyName(N / 2), 8) != 1) std::abort();
    VariableData value;
    for (auto _ : state) {
        if (ARB_GetKeyProperty(key, "p", value) != 1) std::abort();
    }
    ARB_CloseARBHandle(key);
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void HandleReadLmdb(benchmark::State& state) {
    Lmdb& db = LmdbSiblings<N>();
    const std::string key = "m\\" + KeyName(N / 2) + "/p";
    MDB_txn* txn = nullptr;
    // One read transaction stays open for the whole loop, the counterpart of the store's open
    // handle. What is timed is the lookup and the copy of the value.
    mdb_txn_begin(db.env, nullptr, MDB_RDONLY, &txn);
    std::string value;
    for (auto _ : state) {
        MDB_val k{key.size(), const_cast<char*>(key.data())};
        MDB_val v;
        if (mdb_get(txn, db.dbi, &k, &v) != 0) std::abort();
        value.assign(static_cast<char*>(v.mv_data), v.mv_size);
    }
    mdb_txn_abort(txn);
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void HandleReadSqlite(benchmark::State& state) {
    Sqlite& db = SqliteSiblings<N>();
    sqlite3_stmt* find = db.Prepare("SELECT id FROM keys WHERE parent=1 AND name=?");
    std::string name = KeyName(N / 2);
    sqlite3_bind_text(find, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(find) != SQLITE_ROW) std::abort();
    sqlite3_int64 id = sqlite3_column_int64(find, 0);
    sqlite3_finalize(find);
    sqlite3_stmt* read = db.Prepare("SELECT value FROM props WHERE key=? AND name='p'");
    // Bound once, before the loop: sqlite3_reset keeps the bindings, so the rounds need only step
    // and reset.
    sqlite3_bind_int64(read, 1, id);
    db.Exec("BEGIN");
    for (auto _ : state) {
        if (sqlite3_step(read) != SQLITE_ROW) std::abort();
        benchmark::DoNotOptimize(sqlite3_column_int(read, 0));
        sqlite3_reset(read);
    }
    db.Exec("COMMIT");
    sqlite3_finalize(read);
    state.SetItemsProcessed(state.iterations());
}

// ---------------------------------------------------------------- list N sub-keys

template <int N>
void ListOurs(benchmark::State& state) {
    Store& s = OursSiblings<N>();
    for (auto _ : state) {
        std::list<std::string> names;
        // There may be more than N names, since the append benchmarks add to the same store, so
        // the check is for a minimum. The rate still counts N names per round.
        if (ARB_SelectSubKeys(s.main, names) != 1 || names.size() < size_t(N)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * N);
}

template <int N>
void ListLmdb(benchmark::State& state) {
    Lmdb& db = LmdbSiblings<N>();
    for (auto _ : state) {
        std::vector<std::string> names;
        if (db.List("m\\", names) < size_t(N)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * N);
}

template <int N>
void ListSqlite(benchmark::State& state) {
    Sqlite& db = SqliteSiblings<N>();
    sqlite3_stmt* select = db.Prepare("SELECT name FROM keys WHERE parent=1 ORDER BY id");
    for (auto _ : state) {
        std::vector<std::string> names;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // The column's text is valid only until the next step or reset, so it is copied into
            // the vector here.
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        }
        sqlite3_reset(select);
        if (names.size() < size_t(N)) std::abort();
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * N);
}

// ---------------------------------------------------------------- build a 100k-key tree

constexpr int kGroups = 1000;
// 1000 groups of 100 keys make the 100000 keys the rate is counted in. The group keys themselves
// are not counted.
constexpr int kGroupKeys = 100;
constexpr int kTreeReads = 20000;
double treeReadMicros = 0;  // per open by path and read, in the last tree built

// Each round builds a new store. The store is destroyed at the end of the loop body with the clock
// running, so closing it and removing its folder belong to the measured time, as they do on the
// LMDB and SQLite sides.
void BuildTreeOurs(benchmark::State& state) {
    for (auto _ : state) {
        Store s;
        VariableData a(1), b("some text of a property"), c(3.5);
        for (int g = 0; g < kGroups; ++g) {
            std::string group = "g" + std::to_string(g);
            if (ARB_AppendSubKey(s.main, group) != 1) std::abort();
            void* parent = nullptr;
            // The handle on the group is used for its 100 appends, while each new key is opened by
            // its full path from the main key to receive its properties.
            if (ARB_OpenKey(s.file, parent, "m", group, 8) != 1) std::abort();
            for (int k = 0; k < kGroupKeys; ++k) {
                std::string name = KeyName(k);
                if (ARB_AppendSubKey(parent, name) != 1) std::abort();
                void* key = nullptr;
                if (ARB_OpenKey(s.file, key, "m", group + "\\" + name, 8) != 1) std::abort();
                if (ARB_AppendProperty(key, "a", a) != 1 || ARB_AppendProperty(key, "b", b) != 1 ||
                    ARB_AppendProperty(key, "c", c) != 1)
                    std::abort();
                ARB_CloseARBHandle(key);
            }
            ARB_CloseARBHandle(parent);
        }
        // The read-back below uses the finished tree but must not count as building it, so the
        // benchmark's clock stops and the reads are timed with a clock of their own.
        state.PauseTiming();
        // Reading back keys of the tree by path: opens and reads must stay fast in it.
        std::mt19937 random(2);
        VariableData value;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTreeReads; ++i) {
            std::string path = "g" + std::to_string(random() % kGroups) + "\\" +
                               KeyName(int(random() % kGroupKeys));
            void* key = nullptr;
            if (ARB_OpenKey(s.file, key, "m", path, 8) != 1 ||
                ARB_GetKeyProperty(key, "b", value) != 1)
                std::abort();
            ARB_CloseARBHandle(key);
        }
        // The mean over all the reads, in microseconds. Each round overwrites it, and
        // PrintOwnComparisons reads it after the run.
        treeReadMicros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count() /
            kTreeReads;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kGroupKeys);
}

void BuildTreeLmdb(benchmark::State& state) {
    for (auto _ : state) {
        Lmdb db;
        for (int g = 0; g < kGroups; ++g) {
            std::string group = "m\\g" + std::to_string(g);
            if (!db.Put(group, "")) std::abort();
            for (int k = 0; k < kGroupKeys; ++k) {
                std::string key = group + "\\" + KeyName(k);
                // Each Put is a transaction, so a key with its three properties takes four of
                // them. The whole tree takes 401000: 1000 for the groups and 400000 for the keys.
                if (!db.Put(key, "") || !db.Put(key + "/a", "1") ||
                    !db.Put(key + "/b", "some text of a property") || !db.Put(key + "/c", "3.5"))
                    std::abort();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kGroupKeys);
}

void BuildTreeSqlite(benchmark::State& state) {
    for (auto _ : state) {
        Sqlite db;
        // No BEGIN is issued, so each insert below commits on its own, matching the one write per
        // call of the other sides.
        sqlite3_stmt* key = db.Prepare("INSERT INTO keys(parent, name) VALUES(?, ?)");
        sqlite3_stmt* prop = db.Prepare("INSERT INTO props VALUES(?, ?, ?)");
        auto addKey = [&](sqlite3_int64 parent, const std::string& name) {
            sqlite3_bind_int64(key, 1, parent);
            sqlite3_bind_text(key, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(key) != SQLITE_DONE) std::abort();
            sqlite3_reset(key);
            // The id column is the table's integer primary key and so the same as the row id; the
            // last inserted row id is the id of the new key.
            return sqlite3_last_insert_rowid(db.db);
        };
        auto addProp = [&](sqlite3_int64 owner, const char* name, const char* value) {
            sqlite3_bind_int64(prop, 1, owner);
            // The names and values passed in are string literals, which outlive the statement, so
            // SQLite need not copy them.
            sqlite3_bind_text(prop, 2, name, -1, SQLITE_STATIC);
            sqlite3_bind_text(prop, 3, value, -1, SQLITE_STATIC);
            if (sqlite3_step(prop) != SQLITE_DONE) std::abort();
            sqlite3_reset(prop);
        };
        for (int g = 0; g < kGroups; ++g) {
            sqlite3_int64 group = addKey(1, "g" + std::to_string(g));
            for (int k = 0; k < kGroupKeys; ++k) {
                sqlite3_int64 id = addKey(group, KeyName(k));
                addProp(id, "a", "1");
                addProp(id, "b", "some text of a property");
                addProp(id, "c", "3.5");
            }
        }
        // Both statements must be finalized before db goes out of scope, or its connection would
        // not close.
        sqlite3_finalize(key);
        sqlite3_finalize(prop);
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kGroupKeys);
}

// ---------------------------------------------------------------- build a 100k-sibling key

constexpr int kManySiblings = 100000;

void BuildSiblingsOurs(benchmark::State& state) {
    for (auto _ : state) {
        Store s;
        // Goes through the same append call as the single-append benchmark, but from an empty key,
        // so the figure covers all sizes from 0 to 100000 siblings.
        s.AppendChildren(kManySiblings);
    }
    state.SetItemsProcessed(state.iterations() * kManySiblings);
}

void BuildSiblingsLmdb(benchmark::State& state) {
    for (auto _ : state) {
        Lmdb db;
        for (int i = 0; i < kManySiblings; ++i) {
            if (!db.Put("m\\" + KeyName(i), "")) std::abort();
        }
    }
    state.SetItemsProcessed(state.iterations() * kManySiblings);
}

void BuildSiblingsSqlite(benchmark::State& state) {
    for (auto _ : state) {
        Sqlite db;
        db.AppendChildren(1, kManySiblings);
    }
    state.SetItemsProcessed(state.iterations() * kManySiblings);
}

// ---------------------------------------------------------------- export and import 10k keys

constexpr int kTreeTop = 100;  // 100 keys of 99 keys each, plus the top: 10000 keys

Store& OursTree() {
    static std::unique_ptr<Store> store = [] {
        auto s = std::make_unique<Store>();
        std::string top = "t";
        ARB_AppendSubKey(s->main, top);
        for (int i = 0; i < kTreeTop; ++i) {
            void* key = nullptr;
            // Key t is opened anew for each child, because ARB_ReopenSubKey below moves this very
            // handle from t to the child.
            ARB_OpenKey(s->file, key, "m", "t", 8);
            // The empty name makes the store choose one and return it in child, which the reopen
            // then uses.
            std::string child;
            ARB_AppendSubKey(key, child);
            ARB_ReopenSubKey(key, child, 0x10);
            // 99 leaves under each of the 100 children. With the children themselves that gives
            // 100 x 100 = 10000 keys, the count the rate is based on.
            for (int j = 0; j < kTreeTop - 1; ++j) {
                std::string leaf;
                ARB_AppendSubKey(key, leaf);
            }
            VariableData value(i);
            ARB_AppendProperty(key, "v", value);
            ARB_CloseARBHandle(key);
        }
        return s;
    }();
    return *store;
}

void ExportImportOurs(benchmark::State& state) {
    Store& source = OursTree();
    void* key = nullptr;
    if (ARB_OpenKey(source.file, key, "m", "t", 8) != 1) std::abort();
    for (auto _ : state) {
        // Opening the empty target store is kept out of the time, and so is closing it, which
        // leaves the export and the import as the main work measured. A new target each round
        // makes the import create all the keys instead of merging into present ones.
        state.PauseTiming();
        Folder folder;
        void* target = nullptr;
        std::string base = folder.File("s");
        ARB_OpenFile(base.c_str(), target, 0);
        state.ResumeTiming();
        if (ARB_ExportSubTree(key, folder.File("image"), true) != 1) std::abort();
        if (ARB_ImportSubTree(target, folder.File("image"), false) != 1) std::abort();
        state.PauseTiming();
        ARB_CloseARBFHandle(target);
        state.ResumeTiming();
    }
    ARB_CloseARBHandle(key);
    state.SetItemsProcessed(state.iterations() * kTreeTop * kTreeTop);
}

void ExportImportLmdb(benchmark::State& state) {
    // The same shape as the store's tree: a top key, 100 children with one property v each, and 99
    // leaves under each child.
    static std::unique_ptr<Lmdb> source = [] {
        auto d = std::make_unique<Lmdb>();
        d->Put("m\\t", "");
        for (int i = 0; i < kTreeTop; ++i) {
            std::string child = "m\\t\\" + std::to_string(i + 1);
            d->Put(child, "");
            d->Put(child + "/v", std::to_string(i));
            for (int j = 0; j < kTreeTop - 1; ++j) d->Put(child + "\\" + std::to_string(j + 1), "");
        }
        return d;
    }();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<Lmdb>();
        state.ResumeTiming();
        // LMDB has no sub-tree export, so its side copies the entries straight from one
        // environment to the other. The values read point into the source's map, so the read
        // transaction stays open until the write has been committed.
        MDB_txn* read = nullptr;
        mdb_txn_begin(source->env, nullptr, MDB_RDONLY, &read);
        MDB_cursor* cursor = nullptr;
        mdb_cursor_open(read, source->dbi, &cursor);
        MDB_txn* write = nullptr;
        mdb_txn_begin(target->env, nullptr, 0, &write);
        // Has no trailing backslash, so the range starts with the top key itself and goes on to
        // everything below it.
        const std::string prefix = "m\\t";
        MDB_val k{prefix.size(), const_cast<char*>(prefix.data())};
        MDB_val v;
        for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE); rc == 0;
             rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
            // The length is compared first, so that memcmp does not read past the end of a shorter
            // key.
            if (k.mv_size < prefix.size() ||
                std::memcmp(k.mv_data, prefix.data(), prefix.size()) != 0)
                break;
            mdb_put(write, target->dbi, &k, &v, 0);
        }
        mdb_txn_commit(write);
        mdb_cursor_close(cursor);
        mdb_txn_abort(read);
        state.PauseTiming();
        // Closing the target and removing its folder happen while the clock is stopped.
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTreeTop * kTreeTop);
}

// ---------------------------------------------------------------- reopen after a forced close

template <int N>
void ReopenOurs(benchmark::State& state) {
    Folder folder;
    std::string base = folder.File("s");
    // The store is built in a child process that exits without closing it. Doing this in the
    // benchmark's own process would leave the store open there.
    pid_t child = fork();
    if (child == 0) {
        arb::SetTraceObserver(nullptr, nullptr, true);
        void* file = nullptr;
        void* main = nullptr;
        ARB_OpenFile(base.c_str(), file, 0);
        ARB_OpenKey(file, main, "m", "", 1);
        for (int i = 0; i < N; ++i) {
            std::string name = KeyName(i);
            ARB_AppendSubKey(main, name);
        }
        _exit(0);  // no close: the store reads as force-closed
    }
    int status = 0;
    // The parent has to wait for the child's end, or it would copy the head of a store still being
    // written.
    waitpid(child, &status, 0);
    // Saves the first 1024 bytes of the store's 001 file as the child left them. Each round closes
    // the store properly, so these bytes are written back before the next open to make it look
    // force-closed again.
    std::ifstream in(base + "001", std::ios::binary);
    std::vector<char> head(1024);
    in.read(head.data(), 1024);
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Opened for reading and writing so the rest of the file is kept; an output stream
            // alone would truncate it. The inner block closes the stream, and so flushes it,
            // before the store is opened.
            std::fstream out(base + "001", std::ios::binary | std::ios::in | std::ios::out);
            out.write(head.data(), 1024);
        }
        state.ResumeTiming();
        void* file = nullptr;
        if (ARB_OpenFile(base.c_str(), file, 0) != 1) std::abort();
        void* key = nullptr;
        // Opening one key is part of the measured time, so the figure runs until the store has
        // answered a first request. The peers read k0 for the same reason.
        if (ARB_OpenKey(file, key, "m", KeyName(0), 8) != 1) std::abort();
        ARB_CloseARBHandle(key);
        // The normal close is not part of a reopen, so it runs with the clock stopped.
        state.PauseTiming();
        ARB_CloseARBFHandle(file);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

// LMDB must not have one environment open twice in a process: its locks are the process's
// fcntl locks on the files, which closing the second environment drops, and the first one's
// later transactions then fail to begin. The reopen measures a copy of the store, made once,
// that nothing else holds open.
template <int N>
const Folder& LmdbReopenCopy() {
    static const std::unique_ptr<Folder> copy = [] {
        auto folder = std::make_unique<Folder>();
        // Writes a consistent copy of the siblings database into the folder, which must exist
        // already and hold no database.
        if (mdb_env_copy(LmdbSiblings<N>().env, folder->Path().c_str()) != 0) std::abort();
        return folder;
    }();
    return *copy;
}

template <int N>
void ReopenLmdb(benchmark::State& state) {
    const std::string path = LmdbReopenCopy<N>().Path();
    for (auto _ : state) {
        MDB_env* env = nullptr;
        mdb_env_create(&env);
        mdb_env_set_mapsize(env, size_t(1) << 32);
        // Opened read-only, as the round only looks up one key and the copy has to stay the same
        // for the next round.
        if (mdb_env_open(env, path.c_str(), MDB_NOSYNC | MDB_NOMETASYNC | MDB_RDONLY, 0600) != 0)
            std::abort();
        MDB_txn* txn = nullptr;
        mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn);
        MDB_dbi dbi;
        mdb_dbi_open(txn, nullptr, 0, &dbi);
        std::string key = "m\\" + KeyName(0);
        MDB_val k{key.size(), key.data()};
        MDB_val v;
        if (mdb_get(txn, dbi, &k, &v) != 0) std::abort();
        // The transaction must end before the environment is closed, since closing it unmaps the
        // memory the transaction reads.
        mdb_txn_abort(txn);
        mdb_env_close(env);
    }
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void ReopenSqlite(benchmark::State& state) {
    // Opens the shared database file itself and not a copy: SQLite allows several connections to
    // one file within a process.
    std::string path = SqliteSiblings<N>().folder->File("db");
    for (auto _ : state) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT id FROM keys WHERE parent=1 AND name='k0'", -1, &select,
                           nullptr);
        if (sqlite3_step(select) != SQLITE_ROW) std::abort();
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations());
}

// Every figure is of wall time: the calls do I/O, and the durable peers wait for their fsync,
// which processor time leaves out. Each comparison runs its sides in turns (ours, LMDB, SQLite,
// ours ...), five turns of 0.1 s each, and is judged on the median of the turns' ratios.
template <int N>
void RegisterSized(const std::string& size) {
    using benchmark::RegisterBenchmark;
    using tarvex_bench::RegisterInTurns;
    // The least measuring time of a single turn, in seconds.
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.1); };
    const std::string beside = " beside " + size + " siblings";
    const std::string append = "arborstore append one sub-key" + beside;
    // The durable peers are registered at 1k only. N is a template constant but the if is an
    // ordinary one, so both branches have to compile for each N.
    if (N == 1000) {
        RegisterInTurns(append,
                        {{"ours", AppendOneOurs<N>},
                         {"lmdb", AppendOneLmdb<N, false>},
                         {"sqlite", AppendOneSqlite<N, false>},
                         {"lmdb-durable", AppendOneLmdb<N, true>},
                         {"sqlite-durable", AppendOneSqlite<N, true>}},
                        shape);
    } else {
        RegisterInTurns(append,
                        {{"ours", AppendOneOurs<N>},
                         {"lmdb", AppendOneLmdb<N, false>},
                         {"sqlite", AppendOneSqlite<N, false>}},
                        shape);
    }
    const std::string open = "arborstore open by path and read a property" + beside;
    // The first side is our own and the ones after it are the peers it is compared with. The names
    // of the comparison and of the peers must match those in SetGoals.
    RegisterInTurns(
        open, {{"ours", OpenReadOurs<N>}, {"lmdb", OpenReadLmdb<N>}, {"sqlite", OpenReadSqlite<N>}},
        shape);
    const std::string handle = "arborstore read a property through an open handle" + beside;
    RegisterInTurns(
        handle,
        {{"ours", HandleReadOurs<N>}, {"lmdb", HandleReadLmdb<N>}, {"sqlite", HandleReadSqlite<N>}},
        shape);
    const std::string list = "arborstore list " + size + " sub-keys";
    RegisterInTurns(list, {{"ours", ListOurs<N>}, {"lmdb", ListLmdb<N>}, {"sqlite", ListSqlite<N>}},
                    shape);
    const std::string reopen = "arborstore reopen after force-close (" + size + " siblings)";
    // The reopens are registered as plain benchmarks, outside the turns and without a goal. Real
    // time is asked for because much of a reopen can be waiting for the disk.
    RegisterBenchmark((reopen + "/ours").c_str(), ReopenOurs<N>)->UseRealTime();
    RegisterBenchmark((reopen + "/lmdb").c_str(), ReopenLmdb<N>)->UseRealTime();
    RegisterBenchmark((reopen + "/sqlite").c_str(), ReopenSqlite<N>)->UseRealTime();
}

// The goals: per insert and lookup at most 5x LMDB's time (a property read through an open
// handle at most 3x) and faster than SQLite in the matching mode, beside 1k and 100k siblings.
void SetGoals() {
    using tarvex_bench::SetGoal;
    // The names built here must equal the ones in RegisterSized letter for letter, since goals and
    // comparisons are joined by name.
    for (const char* size : {"1k", "100k"}) {
        const std::string beside = std::string(" beside ") + size + " siblings";
        for (const char* what :
             {"arborstore append one sub-key", "arborstore open by path and read a property"}) {
            // A goal is the peer's time divided by ours. If LMDB takes 2 us, ours may take up to
            // 10 us: 2 / 10 is the 1/5 required. A goal of 1.0 asks for at least the peer's speed.
            SetGoal(what + beside, "lmdb", 1.0 / 5);
            SetGoal(what + beside, "sqlite", 1.0);
        }
        SetGoal("arborstore read a property through an open handle" + beside, "lmdb", 1.0 / 3);
        SetGoal("arborstore read a property through an open handle" + beside, "sqlite", 1.0);
    }
}

// Comparisons of our own figures against fixed limits.
void PrintOwnComparisons() {
    using tarvex_bench::Figures;
    using tarvex_bench::PrintComparison;
    using tarvex_bench::SetGoal;
    // Yields null when the benchmark has no figure or one that is not positive, as when it was
    // left out of the run. The callers then skip the comparison, which also keeps a zero out of
    // the divisions below.
    auto figure = [](const std::string& name) -> const tarvex_bench::Figure* {
        auto it = Figures().find(name);
        return it == Figures().end() || it->second.value <= 0 ? nullptr : &it->second;
    };
    // Builds of 100k keys: seconds against a limit of 5 s.
    for (const char* what :
         {"arborstore build a 100k-key tree (1k groups x 100 keys, 3 properties)",
          "arborstore build a 100k-sibling key"}) {
        const auto* rate = figure(std::string(what) + "/ours");
        if (rate == nullptr) continue;
        const std::string name = std::string(what) + ", seconds";
        SetGoal(name, "limit", 1.0, true);
        // The figure is a rate in keys per second, so the time for the build is 100000 divided by
        // it. A rate of 20000 gives 5 s, exactly the limit.
        PrintComparison(name, 100000 / rate->value, "s", "limit", 5, "s");
    }
    // Opening by path and reading in the big stores: microseconds per call against 20 us.
    auto perCall = [&](const std::string& name, double micros) {
        SetGoal(name, "limit", 1.0, true);
        PrintComparison(name, micros, "us", "limit", 20, "us");
    };
    // The rate is in calls per second, and 1e6 divided by it gives microseconds per call: 50000
    // calls per second are the 20 us of the limit.
    if (const auto* rate =
            figure("arborstore open by path and read a property beside 100k siblings/ours"))
        perCall("arborstore open by path and read a property beside 100k siblings, us per call",
                1e6 / rate->value);
    if (const auto* rate =
            figure("arborstore read a property through an open handle beside 100k siblings/ours"))
        perCall(
            "arborstore read a property through an open handle beside 100k siblings, us per call",
            1e6 / rate->value);
    // Stays 0 unless our tree build has run, and then there is nothing to print.
    if (treeReadMicros > 0)
        perCall("arborstore open by path and read a property in the 100k-key tree, us per call",
                treeReadMicros);
}

}  // namespace

// Each call beside 100k siblings against the same call beside 1k, within 1.5x of its time: both
// stores measured in turns, as a comparison of their own.
void RegisterScaling() {
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.1); };
    const std::string append = "arborstore append one sub-key, 100k siblings against 1k";
    // The 1k store takes the place of the peer. If a call takes 10 us beside 1k siblings, it may
    // take 15 us beside 100k: 10 / 15 is the 1 / 1.5 required.
    tarvex_bench::SetGoal(append, "ours beside 1k", 1.0 / 1.5);
    tarvex_bench::RegisterInTurns(
        append, {{"ours", AppendOneOurs<100000>}, {"ours beside 1k", AppendOneOurs<1000>}}, shape);
    const std::string open =
        "arborstore open by path and read a property, 100k siblings against 1k";
    tarvex_bench::SetGoal(open, "ours beside 1k", 1.0 / 1.5);
    tarvex_bench::RegisterInTurns(
        open, {{"ours", OpenReadOurs<100000>}, {"ours beside 1k", OpenReadOurs<1000>}}, shape);
    // LMDB's own scaling on the same two stores, for scale (no goal).
    const std::string lmdb = "lmdb open by path and read a property, 100k siblings against 1k";
    // The side called ours is LMDB's own 100k database here; the label only marks the side being
    // compared with the other.
    tarvex_bench::RegisterInTurns(
        lmdb, {{"ours", OpenReadLmdb<100000>}, {"lmdb beside 1k", OpenReadLmdb<1000>}}, shape);
}

int main(int argc, char** argv) {
    // Goals and registrations come first, since RunComparisons at the end runs what has been set
    // up by then.
    SetGoals();
    arb::SetTraceObserver(nullptr, nullptr, true);
    using benchmark::RegisterBenchmark;
    RegisterSized<1000>("1k");
    RegisterSized<100000>("100k");
    RegisterScaling();
    const char* tree = "arborstore build a 100k-key tree (1k groups x 100 keys, 3 properties)";
    // With /ours added, this name is the key under which PrintOwnComparisons looks up the figure,
    // so the text must stay the same in both places. The same holds for the sibling build below.
    RegisterBenchmark((std::string(tree) + "/ours").c_str(), BuildTreeOurs)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    RegisterBenchmark((std::string(tree) + "/lmdb").c_str(), BuildTreeLmdb)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    RegisterBenchmark((std::string(tree) + "/sqlite").c_str(), BuildTreeSqlite)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    const char* siblings = "arborstore build a 100k-sibling key";
    RegisterBenchmark((std::string(siblings) + "/ours").c_str(), BuildSiblingsOurs)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    RegisterBenchmark((std::string(siblings) + "/lmdb").c_str(), BuildSiblingsLmdb)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    RegisterBenchmark((std::string(siblings) + "/sqlite").c_str(), BuildSiblingsSqlite)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    // This comparison has two sides only; there is no SQLite counterpart for moving a sub-tree
    // between stores.
    RegisterBenchmark("arborstore export and import 10k-key sub-tree/ours", ExportImportOurs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RegisterBenchmark("arborstore export and import 10k-key sub-tree/lmdb", ExportImportLmdb)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // PrintOwnComparisons is passed as a callback because it needs the figures of the finished
    // run. The result becomes the exit status of the program.
    return tarvex_bench::RunComparisons(argc, argv, PrintOwnComparisons);
}
