// Loads a fixture set: text files of keys with typed properties, record tables and ini
// entries (format: standins/fixtures/README.md). Everything goes through the stores' own write
// paths. A malformed line stops the load with "file:line: what is wrong".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"
#include "table_store.h"

namespace standins {

class IniFiles;
class KeyStore;
class KeyCursor;
class QueueStore;

class FixtureLoader {
public:
    // `now` anchors relative record times ("now-2d"); 0 = the clock at load time.
    FixtureLoader(TableStore& tables, KeyStore& keys, IniFiles& ini, int64_t now = 0);
    ~FixtureLoader();
    // The queue store that "queue NAME" lines create their queues in; without one such a line
    // stops the load.
    void SetQueueStore(QueueStore* queues) { queues_ = queues; }

    // Loads every "*.txt" file of the folder in name order.
    bool LoadDirectory(const std::string& dir, std::string* error);
    bool LoadFile(const std::string& path, std::string* error);
    // Loads fixture text; `origin` names it in error messages.
    bool LoadText(const std::string& text, const std::string& origin, std::string* error);

    // Value parsing shared with the tests: a typed value from its fixture text.
    static bool ParseTypeName(const std::string& name, uint8_t& tag);
    static bool ParseValue(uint8_t tag, const std::string& text, int64_t now,
                           vorn::VariableData& out, std::string* why);
    static bool ParseTime(const std::string& text, int64_t now, int64_t& out);

    // The bytes of a "file" value (the file's bytes) or a "zipdir" value (the folder's files
    // zipped, each entry named by its path below the folder with '/'), the path relative to
    // the folder of the fixture file; a path that is absolute or climbs out with ".." is
    // refused.
    static bool ReadBlobValue(const std::string& kind, const std::string& base,
                              const std::string& relative, std::string& bytes, std::string* why);

private:
    bool Line(const std::string& line, std::string* why);
    bool FlushTable(std::string* why);

    TableStore& tables_;
    KeyStore& keys_;
    IniFiles& ini_;
    QueueStore* queues_ = nullptr;
    int64_t now_;

    std::string base_dir_;  // the folder of the file being loaded: "file" values lie below it
    std::unique_ptr<KeyCursor> key_;
    std::shared_ptr<Database> database_;
    std::string table_;
    std::vector<FieldDef> fields_;
    bool table_made_ = true;
    uint32_t table_flags_ = 2;
    int32_t table_parameter_ = 0;
};

}  // namespace standins
