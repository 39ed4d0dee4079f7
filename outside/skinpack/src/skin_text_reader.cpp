#include "skinpack/skin_text_reader.h"

#include <cstdio>

namespace skinpack {

namespace {

// Calls `line` for each line of the text as the readers see it: pieces of at most
// kMaxLineLength characters, with carriage returns and line feeds removed.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& line) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
        // A line longer than the buffer comes in pieces, the newline staying with the last.
        if (stop - pos > kMaxLineLength) stop = pos + kMaxLineLength;
        std::string_view raw = text.substr(pos, stop - pos);
        pos = stop;
        if (raw.size() <= 1) continue;
        std::string clean;
        clean.reserve(raw.size());
        for (char c : raw)
            if (c != '\r' && c != '\n') clean.push_back(c);
        line(std::string_view(clean));
    }
}

std::size_t CountOf(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size()))
        ++n;
    return n;
}

}  // namespace

void SplitAtDelimiters(std::string_view text, std::string_view& head, std::string_view& tail) {
    std::size_t at = text.find_first_of(" \t");
    if (at == std::string_view::npos) {
        head = text;
        tail = {};
        return;
    }
    head = text.substr(0, at);
    tail = text.substr(at + 1);
}

void ReadSectionText(std::string_view text, const PairSink& sink) {
    ForEachLine(text, [&](std::string_view line) {
        std::string_view key, value;
        SplitAtDelimiters(line, key, value);
        if (CountOf(value, "//") > 1) value = value.substr(0, value.find("//"));
        if (!key.empty() && !value.empty()) sink(key, value);
    });
}

bool ReadLayoutText(std::string_view text, const LayoutSink& sink) {
    bool inside = false, have_model = false, ok = true;
    ForEachLine(text, [&](std::string_view line) {
        if (!ok || line.find("//") != std::string_view::npos) return;
        std::string_view word, rest;
        SplitAtDelimiters(line, word, rest);
        if (word == "BEGIN") {
            inside = true;
            return;
        }
        if (word == "END") {
            inside = false;
            return;
        }
        std::string_view name, numbers;
        SplitAtDelimiters(rest, name, numbers);
        if (name.empty() || numbers.empty()) return;
        if (inside && !have_model) {
            ok = false;
            return;
        }
        if (!inside) have_model = true;
        sink(!inside, name, numbers);
    });
    return ok;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    out.clear();
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

bool ReadSectionFile(const std::string& path, const PairSink& sink) {
    std::string text;
    if (!ReadWholeFile(path, text)) return false;
    ReadSectionText(text, sink);
    return true;
}

bool ReadLayoutFile(const std::string& path, const LayoutSink& sink) {
    std::string text;
    if (!ReadWholeFile(path, text)) return false;
    return ReadLayoutText(text, sink);
}

}  // namespace skinpack
