// A set of named texts, filled by parsing "name=value" pieces joined by a separator (a
// connection text such as "Server=db1;User=ops;Password=..."). Values may hold credentials: the
// set never writes them anywhere, and nothing here logs.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gis {

class Properties {
public:
    // Adds the pieces of `text` split at every `separator` (which must not be empty). A piece
    // is "name=value": split at its first '=', the name trimmed of spaces and tabs, the value
    // kept as it stands. Empty or blank pieces are skipped. Returns false, changing nothing, when
    // a piece has no '=' or an empty name, or the separator is empty. A name given again (here
    // or by an earlier parse) takes the later value. Names compare case-sensitively.
    bool Parse(std::string_view text, std::string_view separator);

    // The value of `name`; empty when there is none.
    std::string Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    // Sets or replaces `name`'s value (an empty name is refused).
    bool Set(std::string_view name, std::string_view value);
    std::size_t Count() const { return entries_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> entries_;  // in order of first setting
};

}  // namespace gis
