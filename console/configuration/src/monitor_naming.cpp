#include "console/configuration/monitor_naming.h"

#include "platform/codepage.h"

std::vector<std::string> SplitNameRule(std::string_view rule) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= rule.size()) {
        const std::size_t blank = rule.find(' ', start);
        const std::size_t end = blank == std::string_view::npos ? rule.size() : blank;
        if (end > start) pieces.emplace_back(rule.substr(start, end - start));
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    return pieces;
}

std::string BuildNameFromRule(std::string_view rule, const FieldValueLookup& field) {
    std::string name;
    for (const std::string& piece : SplitNameRule(rule)) {
        std::string value;
        name += field && field(piece, value) ? value : piece;
        name += ' ';
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::string ReplaceWholeOccurrences(std::string_view text, std::string_view from,
                                    std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        const std::size_t end = hit + from.size();
        const bool startsWhole = hit == 0 || text[hit - 1] == ' ';
        const bool endsWhole = end == text.size() || text[end] == ' ';
        if (startsWhole && endsWhole) {
            out.append(text.substr(pos, hit - pos));
            out.append(to);
            pos = end;
        } else {
            // Not a whole occurrence: keep its first character and look on after it.
            const std::size_t step = static_cast<std::size_t>(tarvex::ansi_char_length(text, hit));
            out.append(text.substr(pos, hit + step - pos));
            pos = hit + step;
        }
    }
    if (pos < text.size()) out.append(text.substr(pos));
    return out;
}

std::string RenameByRule(std::string_view name, std::string_view rule,
                         const FieldValueLookup& stored, const FieldValueLookup& field) {
    std::string renamed(name);
    for (const std::string& piece : SplitNameRule(rule)) {
        std::string before;
        if (!stored || !stored(piece, before) || before.empty()) continue;
        std::string now;
        if (!field || !field(piece, now)) continue;
        renamed = ReplaceWholeOccurrences(renamed, before, now);
    }
    return renamed;
}

std::string CutOnCharBoundary(std::string_view text, std::size_t limit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t step = static_cast<std::size_t>(tarvex::ansi_char_length(text, pos));
        if (pos + step > limit) break;
        pos += step;
    }
    return std::string(text.substr(0, pos));
}

std::string CutCaption(std::string_view caption, std::size_t cutFrom, std::size_t keep) {
    if (caption.size() < cutFrom) return std::string(caption);
    return CutOnCharBoundary(caption, keep) + "...";
}
