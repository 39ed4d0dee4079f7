/*
 * Looks up users' addresses in the server's key tree and joins them into one text cell. TreeReader
 * opens a key once and returns a reader that moves it from user to user; AddressCell calls that
 * reader and remembers each result.
 */
#include "console/notification/user_address_book.h"

#include <memory>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"

namespace {

// One open key of ZQ_INI shared by the reads of a fill, closed with the last copy of the reader.
struct SharedUserKey {
    ~SharedUserKey() { CloseCTHandle(handle); }
    void* handle = reinterpret_cast<void*>(-1);
};

}  // namespace

UserAddressBook::Reader UserAddressBook::TreeReader(const std::string& server, const char* property,
                                                    bool* reachable) {
    auto key = std::make_shared<SharedUserKey>();
    const bool open = OpenKey(server, "ZQ_INI", "USER", key->handle, 8) == 1;
    if (reachable) *reachable = open;
    std::string name = property;
    // Captures the key by shared pointer, so copies of the reader move and finally close the same
    // handle.
    return [key, open, name](int userId, std::string& address) {
        if (!open) return false;
        if (ReopenSubKey(key->handle, "USER\\user_" + std::to_string(userId), 8) != 1) return false;
        vorn::VariableData value;
        if (GetKeyProperty(key->handle, name, value) != 1) return false;
        const char* text = value.GetString();
        address = text ? text : "";
        return true;
    };
}

std::string UserAddressBook::AddressCell(const std::string& own, const std::vector<int>& userIds) {
    std::string cell = own + ";";
    bool first = true;
    for (int id : userIds) {
        auto known = m_known.find(id);
        if (known == m_known.end()) {
            std::string address;
            ++m_nReads;
            const bool read = m_reader && m_reader(id, address);
            // A failed read is stored as nullopt, so that user is not asked for again.
            known = m_known.emplace(id, read ? std::optional<std::string>(address) : std::nullopt)
                        .first;
        }
        if (!known->second) continue;
        // The cell already ends in a semicolon after `own`, so the first address adds none: "x"
        // with addresses A and B gives "x;A;B".
        if (!first) cell += ";";
        cell += *known->second;
        first = false;
    }
    return cell;
}
