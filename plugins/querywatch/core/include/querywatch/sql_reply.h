// The task side's answer to a test run, as the result table reads it: "error=<message>", or an
// XML document whose first node is its root element, with children "Fields" (one element per
// column: first attribute its number, second its title) and "Records" (one element per row:
// first attribute its number, the following ones its cells). Attribute names are not read.
//
// Numbers are checked before they place anything: fields 1..m and rows 1..n, each exactly once
// (placed by number, whatever the order), a row of at most m + 1 values. Anything else is a
// reply that cannot be parsed. A document that starts with anything but its root element (a
// declaration) gives an empty table, as the task side's parser reads it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace querywatch {

struct SqlTable {
    std::vector<std::string> titles;             // column c + 1's title at index c
    std::vector<std::vector<std::string>> rows;  // row r + 1 at index r: its cells, in order
};

enum class SqlReplyKind { kTable, kError, kParseFailed };

// True for a reply that starts with "error="; `message` is then its text with every "error="
// removed. Plug-ins whose replies hold other documents test this first too.
bool ReadReplyError(const char* reply, std::string& message);

// A field's or row's number: a whole decimal number from 1 to `limit`, else 0.
std::size_t ReplyNumber(const char* text, std::size_t limit);

// `message`: the error text (every "error=" removed) or the parser's description.
SqlReplyKind ParseSqlReply(const char* reply, SqlTable& table, std::string& message);

}  // namespace querywatch
