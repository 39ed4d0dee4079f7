// Arborstore against LMDB and SQLite on the same work, N = 1000 and 10000:
//   append N sub-keys under one parent, open a key by path among N siblings, get a property,
//   list N sub-keys, export and import a 10000-key sub-tree, reopen after a forced close.
// Each peer keeps the same model: a key is (parent path, name), a property (key, name, value),
// and every write is its own transaction without fsync, as every Arborstore call writes its
// pages through to the files when it returns.
#include <fcntl.h>
#include <lmdb.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "arborstore/pages/qd_exception.h"
#include "bench_compare.h"

namespace {

using vorn::VariableData;

class Folder {
public:
    Folder() {
        char pattern[] = "/tmp/arbbench-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~Folder() {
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
    std::unique_ptr<Folder> folder = std::make_unique<Folder>();
    void* file = nullptr;
    void* main = nullptr;
    Store() {
        std::string base = folder->File("s");
        if (ARB_OpenFile(base.c_str(), file, 0) != 1) std::abort();
        if (ARB_OpenKey(file, main, "m", "", 1) != 1) std::abort();
    }
    ~Store() {
        ARB_CloseARBHandle(main);
        ARB_CloseARBFHandle(file);
    }
    void AppendChildren(int n) {
        for (int i = 0; i < n; ++i) {
            std::string name = KeyName(i);
            if (ARB_AppendSubKey(main, name) != 1) std::abort();
        }
    }
};

// ---------------------------------------------------------------- LMDB

struct Lmdb {
    std::unique_ptr<Folder> folder = std::make_unique<Folder>();
    MDB_env* env = nullptr;
    MDB_dbi dbi = 0;
    Lmdb() {
        mdb_env_create(&env);
        mdb_env_set_mapsize(env, size_t(1) << 31);
        if (mdb_env_open(env, folder->Path().c_str(), MDB_NOSYNC | MDB_NOMETASYNC, 0600) != 0)
            std::abort();
        MDB_txn* txn = nullptr;
        mdb_txn_begin(env, nullptr, 0, &txn);
        mdb_dbi_open(txn, nullptr, 0, &dbi);
        mdb_txn_commit(txn);
    }
    ~Lmdb() { mdb_env_close(env); }
    bool Put(const std::string& key, const std::string& value) {
        MDB_txn* txn = nullptr;
        mdb_txn_begin(env, nullptr, 0, &txn);
        MDB_val k{key.size(), const_cast<char*>(key.data())};
        MDB_val v{value.size(), const_cast<char*>(value.data())};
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
        for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE); rc == 0;
             rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
            std::string key(static_cast<char*>(k.mv_data), k.mv_size);
            if (key.compare(0, prefix.size(), prefix) != 0) break;
            std::string rest = key.substr(prefix.size());
            if (rest.find('\\') == std::string::npos && rest.find('/') == std::string::npos)
                names.push_back(rest);
        }
        mdb_cursor_close(cursor);
        mdb_txn_abort(txn);
        return names.size();
    }
};

// ---------------------------------------------------------------- SQLite

struct Sqlite {
    std::unique_ptr<Folder> folder = std::make_unique<Folder>();
    sqlite3* db = nullptr;
    explicit Sqlite(const std::string& name = "db") {
        if (sqlite3_open(folder->File(name).c_str(), &db) != SQLITE_OK) std::abort();
        Exec(
            "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;"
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
    void AppendChildren(int parent, int n) {
        sqlite3_stmt* insert = Prepare("INSERT INTO keys(parent, name) VALUES(?, ?)");
        for (int i = 0; i < n; ++i) {
            std::string name = KeyName(i);
            sqlite3_bind_int(insert, 1, parent);
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
};

// ---------------------------------------------------------------- append N sub-keys

void AppendOurs(benchmark::State& state, int n) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Store>();
        state.ResumeTiming();
        store->AppendChildren(n);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void AppendLmdb(benchmark::State& state, int n) {
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<Lmdb>();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            if (!db->Put("m\\" + KeyName(i), "")) std::abort();
        }
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void AppendSqlite(benchmark::State& state, int n) {
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<Sqlite>();
        state.ResumeTiming();
        db->AppendChildren(1, n);
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// ---------------------------------------------------------------- open by path, get, list

template <int N>
Store& OursWithChildren() {
    static std::unique_ptr<Store> store = [] {
        auto s_owner = std::make_unique<Store>();
        Store& s = *s_owner;
        s.AppendChildren(N);
        void* key = nullptr;
        if (ARB_OpenKey(s.file, key, "m", KeyName(N / 2), 8) != 1) std::abort();
        for (int p = 0; p < 10; ++p) {
            VariableData value(p * 1000);
            ARB_AppendProperty(key, "p" + std::to_string(p), value);
        }
        ARB_CloseARBHandle(key);
        return s_owner;
    }();
    return *store;
}

template <int N>
Lmdb& LmdbWithChildren() {
    static std::unique_ptr<Lmdb> db = [] {
        auto d_owner = std::make_unique<Lmdb>();
        Lmdb& d = *d_owner;
        for (int i = 0; i < N; ++i) d.Put("m\\" + KeyName(i), "");
        for (int p = 0; p < 10; ++p)
            d.Put("m\\" + KeyName(N / 2) + "/p" + std::to_string(p), std::to_string(p * 1000));
        return d_owner;
    }();
    return *db;
}

template <int N>
Sqlite& SqliteWithChildren() {
    static std::unique_ptr<Sqlite> db = [] {
        auto d_owner = std::make_unique<Sqlite>();
        Sqlite& d = *d_owner;
        d.AppendChildren(1, N);
        d.Exec("BEGIN");
        for (int p = 0; p < 10; ++p) {
            std::string sql = "INSERT INTO props SELECT id, 'p" + std::to_string(p) + "', " +
                              std::to_string(p * 1000) + " FROM keys WHERE parent=1 AND name='" +
                              KeyName(N / 2) + "'";
            d.Exec(sql.c_str());
        }
        d.Exec("COMMIT");
        return d_owner;
    }();
    return *db;
}

template <int N>
void OpenOurs(benchmark::State& state) {
    Store& s = OursWithChildren<N>();
    std::mt19937 random(1);
    for (auto _ : state) {
        void* key = nullptr;
        if (ARB_OpenKey(s.file, key, "m", KeyName(int(random() % N)), 8) != 1) std::abort();
        ARB_CloseARBHandle(key);
    }
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void OpenLmdb(benchmark::State& state) {
    Lmdb& db = LmdbWithChildren<N>();
    std::mt19937 random(1);
    std::string value;
    for (auto _ : state) {
        if (!db.Get("m\\" + KeyName(int(random() % N)), value)) std::abort();
    }
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void OpenSqlite(benchmark::State& state) {
    Sqlite& db = SqliteWithChildren<N>();
    sqlite3_stmt* select = db.Prepare("SELECT id FROM keys WHERE parent=1 AND name=?");
    std::mt19937 random(1);
    for (auto _ : state) {
        std::string name = KeyName(int(random() % N));
        sqlite3_bind_text(select, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) != SQLITE_ROW) std::abort();
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void GetOurs(benchmark::State& state) {
    Store& s = OursWithChildren<N>();
    void* key = nullptr;
    if (ARB_OpenKey(s.file, key, "m", KeyName(N / 2), 8) != 1) std::abort();
    VariableData value;
    for (auto _ : state) {
        if (ARB_GetKeyProperty(key, "p5", value) != 1) std::abort();
    }
    ARB_CloseARBHandle(key);
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void GetLmdb(benchmark::State& state) {
    Lmdb& db = LmdbWithChildren<N>();
    std::string value;
    const std::string key = "m\\" + KeyName(N / 2) + "/p5";
    for (auto _ : state) {
        if (!db.Get(key, value)) std::abort();
    }
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void GetSqlite(benchmark::State& state) {
    Sqlite& db = SqliteWithChildren<N>();
    std::string sql =
        "SELECT value FROM props WHERE key=(SELECT id FROM keys WHERE parent=1 AND name='" +
        KeyName(N / 2) + "') AND name='p5'";
    sqlite3_stmt* select = db.Prepare(sql.c_str());
    for (auto _ : state) {
        if (sqlite3_step(select) != SQLITE_ROW) std::abort();
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void ListOurs(benchmark::State& state) {
    Store& s = OursWithChildren<N>();
    std::list<std::string> names;
    for (auto _ : state) {
        if (ARB_SelectSubKeys(s.main, names) != 1 || names.size() != size_t(N)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * N);
}

template <int N>
void ListLmdb(benchmark::State& state) {
    Lmdb& db = LmdbWithChildren<N>();
    for (auto _ : state) {
        std::vector<std::string> names;
        if (db.List("m\\", names) != size_t(N)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * N);
}

template <int N>
void ListSqlite(benchmark::State& state) {
    Sqlite& db = SqliteWithChildren<N>();
    sqlite3_stmt* select = db.Prepare("SELECT name FROM keys WHERE parent=1 ORDER BY id");
    for (auto _ : state) {
        std::vector<std::string> names;
        while (sqlite3_step(select) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        }
        sqlite3_reset(select);
        if (names.size() != size_t(N)) std::abort();
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * N);
}

// ---------------------------------------------------------------- export and import 10k keys

constexpr int kTreeTop = 100;  // 100 keys of 99 keys each, plus the top: 10000 keys

Store& OursTree() {
    static std::unique_ptr<Store> store = [] {
        auto s_owner = std::make_unique<Store>();
        Store& s = *s_owner;
        std::string top = "t";
        ARB_AppendSubKey(s.main, top);
        for (int i = 0; i < kTreeTop; ++i) {
            void* key = nullptr;
            ARB_OpenKey(s.file, key, "m", "t", 8);
            std::string child;
            ARB_AppendSubKey(key, child);
            ARB_ReopenSubKey(key, child, 0x10);
            for (int j = 0; j < kTreeTop - 1; ++j) {
                std::string leaf;
                ARB_AppendSubKey(key, leaf);
            }
            VariableData value(i);
            ARB_AppendProperty(key, "v", value);
            ARB_CloseARBHandle(key);
        }
        return s_owner;
    }();
    return *store;
}

void ExportImportOurs(benchmark::State& state) {
    Store& source = OursTree();
    void* key = nullptr;
    if (ARB_OpenKey(source.file, key, "m", "t", 8) != 1) std::abort();
    for (auto _ : state) {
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

Lmdb& LmdbTree() {
    static std::unique_ptr<Lmdb> db = [] {
        auto d_owner = std::make_unique<Lmdb>();
        Lmdb& d = *d_owner;
        d.Put("m\\t", "");
        for (int i = 0; i < kTreeTop; ++i) {
            std::string child = "m\\t\\" + std::to_string(i + 1);
            d.Put(child, "");
            d.Put(child + "/v", std::to_string(i));
            for (int j = 0; j < kTreeTop - 1; ++j) d.Put(child + "\\" + std::to_string(j + 1), "");
        }
        return d_owner;
    }();
    return *db;
}

void ExportImportLmdb(benchmark::State& state) {
    Lmdb& source = LmdbTree();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<Lmdb>();
        state.ResumeTiming();
        MDB_txn* read = nullptr;
        mdb_txn_begin(source.env, nullptr, MDB_RDONLY, &read);
        MDB_cursor* cursor = nullptr;
        mdb_cursor_open(read, source.dbi, &cursor);
        MDB_txn* write = nullptr;
        mdb_txn_begin(target->env, nullptr, 0, &write);
        const std::string prefix = "m\\t";
        MDB_val k{prefix.size(), const_cast<char*>(prefix.data())};
        MDB_val v;
        for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE); rc == 0;
             rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
            if (k.mv_size < prefix.size() ||
                std::memcmp(k.mv_data, prefix.data(), prefix.size()) != 0)
                break;
            mdb_put(write, target->dbi, &k, &v, 0);
        }
        mdb_txn_commit(write);
        mdb_cursor_close(cursor);
        mdb_txn_abort(read);
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTreeTop * kTreeTop);
}

Sqlite& SqliteTree() {
    static std::unique_ptr<Sqlite> db = [] {
        auto d_owner = std::make_unique<Sqlite>();
        Sqlite& d = *d_owner;
        d.Exec("BEGIN; INSERT INTO keys(id, parent, name) VALUES(2, 1, 't');");
        sqlite3_stmt* insert = d.Prepare("INSERT INTO keys(parent, name) VALUES(?, ?)");
        for (int i = 0; i < kTreeTop; ++i) {
            sqlite3_bind_int(insert, 1, 2);
            sqlite3_bind_text(insert, 2, std::to_string(i + 1).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_int64 child = sqlite3_last_insert_rowid(d.db);
            std::string prop = "INSERT INTO props VALUES(" + std::to_string(child) + ", 'v', " +
                               std::to_string(i) + ")";
            d.Exec(prop.c_str());
            for (int j = 0; j < kTreeTop - 1; ++j) {
                sqlite3_bind_int64(insert, 1, child);
                sqlite3_bind_text(insert, 2, std::to_string(j + 1).c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(insert);
        d.Exec("COMMIT");
        return d_owner;
    }();
    return *db;
}

void ExportImportSqlite(benchmark::State& state) {
    Sqlite& source = SqliteTree();
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        std::string attach =
            "ATTACH '" + folder.File("copy") +
            "' AS copy;"
            "CREATE TABLE copy.keys(id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, "
            "UNIQUE(parent, name));"
            "CREATE TABLE copy.props(key INTEGER, name TEXT, value BLOB, PRIMARY KEY(key, name));";
        source.Exec(attach.c_str());
        state.ResumeTiming();
        source.Exec(
            "BEGIN;"
            "WITH RECURSIVE sub(id) AS (SELECT 2 UNION ALL SELECT keys.id FROM keys JOIN sub ON "
            "keys.parent = sub.id)"
            " INSERT INTO copy.keys SELECT keys.* FROM keys JOIN sub USING(id);"
            "INSERT INTO copy.props SELECT props.* FROM props JOIN copy.keys ON props.key = "
            "copy.keys.id;"
            "COMMIT;");
        state.PauseTiming();
        source.Exec("DETACH copy;");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTreeTop * kTreeTop);
}

// ---------------------------------------------------------------- reopen after a forced close

template <int N>
void ReopenOurs(benchmark::State& state) {
    Folder folder;
    std::string base = folder.File("s");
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
    waitpid(child, &status, 0);
    std::ifstream in(base + "001", std::ios::binary);
    std::vector<char> head(1024);
    in.read(head.data(), 1024);
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::fstream out(base + "001", std::ios::binary | std::ios::in | std::ios::out);
            out.write(head.data(), 1024);
        }
        state.ResumeTiming();
        void* file = nullptr;
        if (ARB_OpenFile(base.c_str(), file, 0) != 1) std::abort();
        void* key = nullptr;
        if (ARB_OpenKey(file, key, "m", KeyName(0), 8) != 1) std::abort();
        ARB_CloseARBHandle(key);
        state.PauseTiming();
        ARB_CloseARBFHandle(file);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void ReopenLmdb(benchmark::State& state) {
    std::string path;
    {
        Lmdb& db = LmdbWithChildren<N>();
        path = db.folder->Path();
    }
    for (auto _ : state) {
        MDB_env* env = nullptr;
        mdb_env_create(&env);
        mdb_env_set_mapsize(env, size_t(1) << 31);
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
        mdb_txn_abort(txn);
        mdb_env_close(env);
    }
    state.SetItemsProcessed(state.iterations());
}

template <int N>
void ReopenSqlite(benchmark::State& state) {
    std::string path;
    {
        Sqlite& db = SqliteWithChildren<N>();
        path = db.folder->File("db");
    }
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

template <int N>
void RegisterSized(const std::string& size) {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark(("arborstore open key by path among " + size + " siblings/ours").c_str(),
                      OpenOurs<N>);
    RegisterBenchmark(("arborstore open key by path among " + size + " siblings/lmdb").c_str(),
                      OpenLmdb<N>);
    RegisterBenchmark(("arborstore open key by path among " + size + " siblings/sqlite").c_str(),
                      OpenSqlite<N>);
    RegisterBenchmark(("arborstore get property (" + size + " siblings)/ours").c_str(), GetOurs<N>);
    RegisterBenchmark(("arborstore get property (" + size + " siblings)/lmdb").c_str(), GetLmdb<N>);
    RegisterBenchmark(("arborstore get property (" + size + " siblings)/sqlite").c_str(),
                      GetSqlite<N>);
    RegisterBenchmark(("arborstore list " + size + " sub-keys/ours").c_str(), ListOurs<N>);
    RegisterBenchmark(("arborstore list " + size + " sub-keys/lmdb").c_str(), ListLmdb<N>);
    RegisterBenchmark(("arborstore list " + size + " sub-keys/sqlite").c_str(), ListSqlite<N>);
    RegisterBenchmark(("arborstore reopen after force-close (" + size + " keys)/ours").c_str(),
                      ReopenOurs<N>);
    RegisterBenchmark(("arborstore reopen after force-close (" + size + " keys)/lmdb").c_str(),
                      ReopenLmdb<N>);
    RegisterBenchmark(("arborstore reopen after force-close (" + size + " keys)/sqlite").c_str(),
                      ReopenSqlite<N>);
}

}  // namespace

int main(int argc, char** argv) {
    arb::SetTraceObserver(nullptr, nullptr, true);
    for (int n : {1000, 10000}) {
        std::string size = n == 1000 ? "1k" : "10k";
        benchmark::RegisterBenchmark(("arborstore append " + size + " sub-keys/ours").c_str(),
                                     AppendOurs, n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("arborstore append " + size + " sub-keys/lmdb").c_str(),
                                     AppendLmdb, n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("arborstore append " + size + " sub-keys/sqlite").c_str(),
                                     AppendSqlite, n)
            ->Unit(benchmark::kMillisecond);
    }
    RegisterSized<1000>("1k");
    RegisterSized<10000>("10k");
    benchmark::RegisterBenchmark("arborstore export and import 10k-key sub-tree/ours",
                                 ExportImportOurs)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("arborstore export and import 10k-key sub-tree/lmdb",
                                 ExportImportLmdb)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("arborstore export and import 10k-key sub-tree/sqlite",
                                 ExportImportSqlite)
        ->Unit(benchmark::kMillisecond);
    return tarvex_bench::RunComparisons(argc, argv);
}
