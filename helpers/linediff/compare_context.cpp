#include "compare_context.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "line_matcher.h"

namespace linediff {

uint64_t MaxTableCells() {
    constexpr uint64_t kDefault = uint64_t{1} << 30;
    const char* configured = std::getenv("TARVEX_LINEDIFF_MAX_CELLS");
    if (configured == nullptr || *configured == '\0') return kDefault;
    char* end = nullptr;
    unsigned long long value = std::strtoull(configured, &end, 10);
    return (end != nullptr && *end == '\0' && value > 0) ? value : kDefault;
}

CompareContext::CompareContext(const char* first, size_t first_length, const char* second,
                               size_t second_length) {
    texts_[0].data = first;
    texts_[0].length = first_length;
    texts_[1].data = second;
    texts_[1].length = second_length;
}

CompareStatus CompareContext::Compare(LineLists* lists, uint64_t max_cells, PairingMethod method) {
    (*lists)[0].clear();
    (*lists)[1].clear();
    FindCommonPrefix();
    FindCommonSuffix();
    SplitMiddleLines(texts_[0]);
    SplitMiddleLines(texts_[1]);
    rows_ = texts_[0].line_starts.size();
    columns_ = texts_[1].line_starts.size();
    if (method == PairingMethod::kLinear) {
        std::vector<int64_t> partner_of_second;
        if (!PairLinear(max_cells, &partner_of_second)) return CompareStatus::kTooLarge;
        (*lists)[0].reserve(prefix_lines_ + rows_);
        (*lists)[1].reserve(prefix_lines_ + columns_);
        EmitPrefixLines(lists);
        EmitPairs(partner_of_second, lists);
        return CompareStatus::kOk;
    }
    if (static_cast<uint64_t>(rows_) * columns_ > max_cells) return CompareStatus::kTooLarge;
    FillTable();
    EmitPrefixLines(lists);
    WalkTable(lists);
    return CompareStatus::kOk;
}

void CompareContext::FindCommonPrefix() {
    const Text& a = texts_[0];
    const Text& b = texts_[1];
    // Bounded by both texts, so an embedded NUL never carries the scan past the shorter one.
    const size_t limit = std::min(a.length, b.length);
    size_t d = 0;
    while (d < limit && a.data[d] == b.data[d]) ++d;
    size_t prefix = 0;
    size_t lines = 0;
    for (size_t k = 0; k < d; ++k) {
        if (a.data[k] == '\n') {
            prefix = k + 1;
            ++lines;
        }
    }
    prefix_length_ = prefix;
    prefix_lines_ = lines;
}

void CompareContext::FindCommonSuffix() {
    const Text& a = texts_[0];
    const Text& b = texts_[1];
    size_t i1 = a.length;
    size_t i2 = b.length;
    while (i1 > 0 && i2 > 0 && a.data[i1 - 1] == b.data[i2 - 1]) {
        --i1;
        --i2;
    }
    if (i1 == 0) {
        // The whole first text is the tail of the second.
        suffix_length_ = a.length;
        return;
    }
    if (i2 == 0) {
        // The whole second text is the tail of the first: the scan stops at the second text's
        // start instead of reading before it.
        suffix_length_ = b.length;
        return;
    }
    // i1 - 1 holds the last differing byte. The common tail starts at the LF that ends its line,
    // also when that line is the first one of the text.
    size_t x = i1 - 1;
    if (a.data[x] != '\n') {
        while (x < a.length && a.data[x] != '\n') ++x;
    }
    suffix_length_ = a.length - x;
}

void CompareContext::SplitMiddleLines(Text& text) const {
    text.line_starts.clear();
    const size_t start = prefix_length_;
    text.line_starts.push_back(start);
    if (suffix_length_ > text.length) return;
    const size_t stop = text.length - suffix_length_;
    if (stop < start) return;  // prefix and suffix overlap: one line at the start
    for (size_t p = start; p <= stop && p < text.length; ++p) {
        if (text.data[p] == '\n') text.line_starts.push_back(p + 1);
    }
}

bool CompareContext::LinesEqual(size_t j, size_t i) const {
    const Text& a = texts_[0];
    const Text& b = texts_[1];
    const bool a_last = j + 1 == rows_;
    const bool b_last = i + 1 == columns_;
    if (!a_last && !b_last) {
        size_t a_length = a.line_starts[j + 1] - a.line_starts[j];
        size_t b_length = b.line_starts[i + 1] - b.line_starts[i];
        if (a_length != b_length) return false;
    }
    const char* p = a.data + a.line_starts[j];
    const char* q = b.data + b.line_starts[i];
    for (;;) {
        if (*p == *q) {
            if (*p == '\n' || *p == '\0') return true;
            ++p;
            ++q;
            continue;
        }
        // A last line without LF equals the same line followed by a line end in the other text.
        if (*p == '\0' && (*q == '\r' || *q == '\n')) return true;
        if (*q == '\0' && (*p == '\r' || *p == '\n')) return true;
        return false;
    }
}

void CompareContext::LineIds(std::vector<int32_t>* first, std::vector<int32_t>* second) const {
    // The last middle line of each text and lines holding a NUL compare by their own rules (a
    // last line without LF, bytes after a NUL ignored), so they get no id and are compared in full.
    std::unordered_map<std::string_view, int32_t> ids;
    auto line_ids = [&](const Text& text, size_t count, std::vector<int32_t>* out) {
        out->assign(count, -1);
        for (size_t n = 0; n + 1 < count; ++n) {
            const size_t begin = text.line_starts[n];
            const std::string_view line(text.data + begin, text.line_starts[n + 1] - begin);
            if (line.find('\0') != std::string_view::npos) continue;
            (*out)[n] = ids.emplace(line, static_cast<int32_t>(ids.size())).first->second;
        }
    };
    line_ids(texts_[0], rows_, first);
    line_ids(texts_[1], columns_, second);
}

bool CompareContext::PairLinear(uint64_t max_steps, std::vector<int64_t>* partner_of_second) const {
    // Lines become ids so that most comparisons are one integer compare.
    std::vector<int32_t> first_ids, second_ids;
    LineIds(&first_ids, &second_ids);
    LineMatcher matcher(first_ids, second_ids,
                        [this](size_t j, size_t i) { return LinesEqual(j, i); });
    return matcher.Match(max_steps, partner_of_second);
}

void CompareContext::EmitPairs(const std::vector<int64_t>& partner_of_second,
                               LineLists* lists) const {
    std::vector<bool> paired(rows_, false);
    for (size_t i = 0; i < columns_; ++i) {
        const int64_t j = partner_of_second[i];
        if (j >= 0) {
            paired[static_cast<size_t>(j)] = true;
            // A common line is shown with the first text's bytes in both lists.
            (*lists)[1].push_back({LineText(texts_[0], static_cast<size_t>(j)), 0});
        } else {
            (*lists)[1].push_back({LineText(texts_[1], i), 1});
        }
    }
    for (size_t j = 0; j < rows_; ++j) {
        (*lists)[0].push_back({LineText(texts_[0], j), paired[j] ? 0 : 1});
    }
}

CompareContext::Direction CompareContext::direction(size_t j, size_t i) const {
    size_t cell = i + j * columns_;
    return static_cast<Direction>((directions_[cell / 4] >> (2 * (cell % 4))) & 3);
}

void CompareContext::FillTable() {
    directions_.assign((rows_ * columns_ + 3) / 4, 0);
    // Lines become ids, as for the linear pairing, so that each cell is one integer compare but
    // for the few lines compared in full.
    std::vector<int32_t> first_ids, second_ids;
    LineIds(&first_ids, &second_ids);
    const int32_t* second = second_ids.data();
    uint8_t* cells = directions_.data();
    // Only the previous row's lengths are ever read, so two rows suffice.
    std::vector<uint32_t> previous_row(columns_, 0), current_row(columns_, 0);
    for (size_t j = 0; j < rows_; ++j) {
        const int32_t first = first_ids[j];
        const uint32_t* previous = previous_row.data();
        uint32_t* current = current_row.data();
        size_t cell = j * columns_;
        for (size_t i = 0; i < columns_; ++i, ++cell) {
            const bool equal =
                (first >= 0 && second[i] >= 0) ? first == second[i] : LinesEqual(j, i);
            Direction d;
            if (equal) {
                current[i] = ((j > 0 && i > 0) ? previous[i - 1] : 0) + 1;
                d = kDiagonal;
            } else if (j > 0 && i > 0) {
                if (previous[i] > current[i - 1]) {
                    current[i] = previous[i];
                    d = kUp;
                } else {
                    current[i] = current[i - 1];
                    d = kLeft;
                }
            } else if (j > 0) {
                current[i] = previous[i];
                d = kUp;
            } else if (i > 0) {
                current[i] = current[i - 1];
                d = kLeft;
            } else {
                current[i] = 0;
                d = kNone;
            }
            // The table starts zeroed, so a cell's two bits are only ever set once.
            cells[cell / 4] = static_cast<uint8_t>(cells[cell / 4] | (d << (2 * (cell % 4))));
        }
        std::swap(previous_row, current_row);
    }
}

std::string CompareContext::LineText(const Text& text, size_t index) const {
    const size_t begin = text.line_starts[index];
    if (index + 1 < text.line_starts.size()) {
        return std::string(text.data + begin, text.line_starts[index + 1] - begin);
    }
    // The last line carries everything to the end of the text, and a line end of its own.
    std::string last(text.data + begin, text.length - begin);
    last.push_back('\n');
    return last;
}

void CompareContext::EmitPrefixLines(LineLists* lists) const {
    const Text& a = texts_[0];
    size_t begin = 0;
    for (size_t k = 0; k < prefix_length_; ++k) {
        if (a.data[k] == '\n') {
            std::string line(a.data + begin, k + 1 - begin);
            (*lists)[0].push_back({line, 0});
            (*lists)[1].push_back({line, 0});
            begin = k + 1;
        }
    }
}

void CompareContext::WalkTable(LineLists* lists) const {
    // Walk back from the last cell collecting steps, then replay them from the top-left. Iterative,
    // so long texts cannot exhaust the stack.
    enum class Step { kCommon, kFirstOnly, kSecondOnly, kLeadingFirst, kLeadingSecond, kNone };
    struct Action {
        Step step;
        size_t j, i;
    };
    std::vector<Action> actions;
    size_t j = rows_ - 1;
    size_t i = columns_ - 1;
    for (;;) {
        const Direction d = direction(j, i);
        if (d == kDiagonal) {
            actions.push_back({Step::kCommon, j, i});
            if (j > 0 && i > 0) {
                --j;
                --i;
                continue;
            }
            if (i == 0 && j > 0) actions.push_back({Step::kLeadingFirst, j, 0});
            if (j == 0 && i > 0) actions.push_back({Step::kLeadingSecond, 0, i});
            break;
        }
        if (d == kUp) {
            actions.push_back({Step::kFirstOnly, j, i});
            --j;
            continue;
        }
        if (d == kLeft) {
            actions.push_back({Step::kSecondOnly, j, i});
            --i;
            continue;
        }
        actions.push_back({Step::kNone, 0, 0});
        break;
    }
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        switch (it->step) {
            case Step::kCommon: {
                std::string line = LineText(texts_[0], it->j);
                (*lists)[0].push_back({line, 0});
                (*lists)[1].push_back({std::move(line), 0});
                break;
            }
            case Step::kFirstOnly:
                (*lists)[0].push_back({LineText(texts_[0], it->j), 1});
                break;
            case Step::kSecondOnly:
                (*lists)[1].push_back({LineText(texts_[1], it->i), 1});
                break;
            case Step::kLeadingFirst:
                for (size_t k = 0; k < it->j; ++k)
                    (*lists)[0].push_back({LineText(texts_[0], k), 1});
                break;
            case Step::kLeadingSecond:
                for (size_t k = 0; k < it->i; ++k)
                    (*lists)[1].push_back({LineText(texts_[1], k), 1});
                break;
            case Step::kNone:
                (*lists)[0].push_back({LineText(texts_[0], 0), 1});
                (*lists)[1].push_back({LineText(texts_[1], 0), 1});
                break;
        }
    }
}

namespace {

// Each listing line is formatted into 4097 bytes: a longer one is cut at 4096 characters.
template <typename... Args>
void append_line(std::string& listing, const char* format, Args... args) {
    char buffer[4097];
    int written = std::snprintf(buffer, sizeof buffer, format, args...);
    if (written < 0) return;
    listing.append(buffer, std::min<size_t>(static_cast<size_t>(written), sizeof buffer - 1));
}

}  // namespace

std::string BuildListing(const LineLists& lists) {
    std::string listing;
    const auto& left = lists[0];
    const auto& right = lists[1];
    size_t l = 0, r = 0;
    int n = 1;
    while (l < left.size() || r < right.size()) {
        if (l < left.size() && r < right.size()) {
            const LineEntry& a = left[l];
            const LineEntry& b = right[r];
            if (a.kind == 0 && b.kind == 0) {
                ++l, ++r, ++n;
            } else if (a.kind != 0 && b.kind != 0) {
                append_line(listing, "%3d Change %s    To %s", n, a.text.c_str(), b.text.c_str());
                ++l, ++r, ++n;
            } else if (a.kind == 0) {
                append_line(listing, "%3d Add %s", n, b.text.c_str());
                ++r;
            } else {
                append_line(listing, "%3d Del %s", n, a.text.c_str());
                ++l, ++n;
            }
        } else if (r < right.size()) {
            append_line(listing, "%3d Add %s", n, right[r].text.c_str());
            ++r;
        } else {
            append_line(listing, "%3d Del %s", n, left[l].text.c_str());
            ++l, ++n;
        }
    }
    return listing;
}

}  // namespace linediff
