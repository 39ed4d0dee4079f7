// An entity id that several owners hold at once (the object, its tree node, the document's table
// of ids): one counted copy of the text (counted_text.h), and the hashing that tables keyed by
// ids use to look plain texts up.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "console/data/counted_text.h"

using IdText = CountedText;

// Hashing and comparison for tables keyed by IdText that look up plain texts.
struct IdTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
    std::size_t operator()(const IdText& id) const noexcept { return (*this)(id.view()); }
};
struct IdTextEqual {
    using is_transparent = void;
    bool operator()(const IdText& a, const IdText& b) const noexcept { return a == b; }
    bool operator()(const IdText& a, std::string_view b) const noexcept { return a.view() == b; }
    bool operator()(std::string_view a, const IdText& b) const noexcept { return a == b.view(); }
};
