// The addresses of users as the receiver rows show them: "Email" (e-mail receivers) or "Sms"
// (SMS receivers) of the user's key USER\user_<id> in ZQ_INI. Each user is read once per fill:
// the book remembers what it read (a user whose key cannot be read is remembered as absent).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class UserAddressBook {
public:
    // Reads one user's property; false when the user's key or property cannot be read.
    using Reader = std::function<bool(int userId, std::string& address)>;

    explicit UserAddressBook(Reader reader) : m_reader(std::move(reader)) {}
    // A reader of the server's tree: one key handle for the whole fill; `reachable` is false
    // when no handle could be had.
    static Reader TreeReader(const std::string& server, const char* property, bool* reachable);

    // The addresses cell: the receiver's own addresses, ";", then the users' addresses joined
    // with ";" (users that cannot be read are skipped).
    std::string AddressCell(const std::string& own, const std::vector<int>& userIds);
    int ReadCount() const { return m_nReads; }

private:
    Reader m_reader;
    std::map<int, std::optional<std::string>> m_known;
    int m_nReads = 0;
};
