#include "fixture_loader.h"

#include "queue_store.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>

#include "ini_files.h"
#include "key_store.h"
#include "outside_zip/zip_archive.h"

namespace standins {
namespace {

constexpr struct {
    const char* name;
    uint8_t tag;
} kTypes[] = {{"text", 1},   {"short", 2}, {"int", 3},    {"int64", 4}, {"byte", 5},
              {"double", 6}, {"float", 7}, {"binary", 8}, {"time", 9}};

// Splits off the first word (up to a space or tab); the rest keeps its inner spaces.
std::string NextWord(std::string& rest) {
    size_t b = rest.find_first_not_of(" \t");
    if (b == std::string::npos) {
        rest.clear();
        return "";
    }
    size_t e = rest.find_first_of(" \t", b);
    std::string word = rest.substr(b, e == std::string::npos ? std::string::npos : e - b);
    rest = e == std::string::npos ? "" : rest.substr(e + 1);
    return word;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// Undoes the escapes \\ \| \n \t \r \xHH of a value text.
bool Unescape(const std::string& in, std::string& out, std::string* why) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out.push_back(in[i]);
            continue;
        }
        if (++i >= in.size()) {
            if (why) *why = "a backslash ends the value";
            return false;
        }
        switch (in[i]) {
            case '\\':
                out.push_back('\\');
                break;
            case '|':
                out.push_back('|');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'x': {
                if (i + 2 >= in.size()) {
                    if (why) *why = "\\x needs two hex digits";
                    return false;
                }
                std::string hex = in.substr(i + 1, 2);
                char* end = nullptr;
                long v = std::strtol(hex.c_str(), &end, 16);
                if (hex.size() != 2 || *end != '\0') {
                    if (why) *why = "\\x needs two hex digits";
                    return false;
                }
                out.push_back(static_cast<char>(v));
                i += 2;
                break;
            }
            default:
                if (why) *why = std::string("unknown escape \\") + in[i];
                return false;
        }
    }
    return true;
}

// Cells of a record line, split at '|' that is not escaped; each cell trimmed of the spaces
// around it and unescaped.
bool SplitCells(const std::string& text, std::vector<std::string>& cells, std::string* why) {
    cells.clear();
    std::string cell;
    auto push = [&]() {
        size_t b = cell.find_first_not_of(' ');
        size_t e = cell.find_last_not_of(' ');
        std::string raw = b == std::string::npos ? "" : cell.substr(b, e - b + 1);
        std::string value;
        if (!Unescape(raw, value, why)) return false;
        cells.push_back(value);
        cell.clear();
        return true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            cell += text[i];
            cell += text[++i];
        } else if (text[i] == '|') {
            if (!push()) return false;
        } else {
            cell += text[i];
        }
    }
    return push();
}

bool ParseInteger(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

FixtureLoader::FixtureLoader(TableStore& tables, KeyStore& keys, IniFiles& ini, int64_t now)
    : tables_(tables), keys_(keys), ini_(ini), now_(now != 0 ? now : NowSeconds()) {}

FixtureLoader::~FixtureLoader() = default;

bool FixtureLoader::ParseTypeName(const std::string& name, uint8_t& tag) {
    for (const auto& t : kTypes)
        if (name == t.name) {
            tag = t.tag;
            return true;
        }
    return false;
}

// A time is "now", "now-2d3h", "now+15m", seconds since 1970, or "YYYY-MM-DD HH:MM:SS" in UTC
// (also with a 'T' between date and time).
bool FixtureLoader::ParseTime(const std::string& text, int64_t now, int64_t& out) {
    if (text.rfind("now", 0) == 0) {
        int64_t total = 0;
        size_t i = 3;
        if (i == text.size()) {
            out = now;
            return true;
        }
        int sign = text[i] == '-' ? -1 : text[i] == '+' ? 1 : 0;
        if (sign == 0 || ++i == text.size()) return false;
        while (i < text.size()) {
            size_t digits = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            if (i == digits || i == text.size()) return false;
            int64_t n = std::strtoll(text.substr(digits, i - digits).c_str(), nullptr, 10);
            switch (text[i++]) {
                case 'd':
                    total += n * 86400;
                    break;
                case 'h':
                    total += n * 3600;
                    break;
                case 'm':
                    total += n * 60;
                    break;
                case 's':
                    total += n;
                    break;
                default:
                    return false;
            }
        }
        out = now + sign * total;
        return true;
    }
    int y, mo, d, h, mi, s;
    char sep;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s) ==
            7 &&
        (sep == ' ' || sep == 'T')) {
        if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        out = timegm(&tm);
        return true;
    }
    return ParseInteger(text, INT64_MIN, INT64_MAX, out);
}

bool FixtureLoader::ParseValue(uint8_t tag, const std::string& text, int64_t now,
                               vorn::VariableData& out, std::string* why) {
    auto fail = [&](const char* what) {
        if (why) *why = std::string(what) + ": \"" + text + "\"";
        return false;
    };
    int64_t i = 0;
    switch (tag) {
        case 1:
            out.SetString(text.c_str());
            return true;
        case 2:
            if (!ParseInteger(text, INT16_MIN, INT16_MAX, i)) return fail("not a 16-bit integer");
            out.SetShort(static_cast<int16_t>(i));
            return true;
        case 3:
            if (!ParseInteger(text, INT32_MIN, INT32_MAX, i)) return fail("not a 32-bit integer");
            out.SetInt(static_cast<int32_t>(i));
            return true;
        case 4:
            if (!ParseInteger(text, INT64_MIN, INT64_MAX, i)) return fail("not a 64-bit integer");
            out.SetInt64(i);
            return true;
        case 5:
            if (!ParseInteger(text, 0, 255, i)) return fail("not a byte");
            out.SetByte(static_cast<uint8_t>(i));
            return true;
        case 6:
        case 7: {
            if (text.empty()) return fail("not a number");
            errno = 0;
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (errno != 0 || *end != '\0' || !std::isfinite(v)) return fail("not a number");
            if (tag == 6)
                out.SetDouble(v);
            else
                out.SetFloat(static_cast<float>(v));
            return true;
        }
        case 8: {
            if (text.size() % 2 != 0) return fail("binary needs pairs of hex digits");
            std::string bytes;
            for (size_t k = 0; k < text.size(); k += 2) {
                char* end = nullptr;
                std::string pair = text.substr(k, 2);
                long v = std::strtol(pair.c_str(), &end, 16);
                if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0])))
                    return fail("binary needs hex digits");
                bytes.push_back(static_cast<char>(v));
            }
            out.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
            return true;
        }
        case 9: {
            if (!ParseTime(text, now, i)) return fail("not a time");
            out.SetTimeFace(vorn::TimeFace(i));
            return true;
        }
        default:
            return fail("unknown type");
    }
}

bool FixtureLoader::ReadBlobValue(const std::string& kind, const std::string& base,
                                  const std::string& relative, std::string& bytes,
                                  std::string* why) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& what) {
        if (why) *why = kind + " \"" + relative + "\": " + what;
        return false;
    };
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute()) return fail("needs a path below the fixture folder");
    for (const auto& part : rel)
        if (part == "..") return fail("needs a path below the fixture folder");
    const fs::path path = fs::path(base) / rel;
    std::error_code ec;
    auto read = [](const fs::path& file, std::string& out) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        std::ostringstream text;
        text << in.rdbuf();
        out = text.str();
        return true;
    };
    if (kind == "file") {
        if (!fs::is_regular_file(path, ec) || !read(path, bytes)) return fail("cannot be read");
        return true;
    }
    if (!fs::is_directory(path, ec)) return fail("is not a folder");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(path, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    try {
        CZipMemFile memory;
        {
            CZipArchive zip;
            zip.Open(memory, CZipArchive::zipCreate);
            // Added from disk, so each entry carries its file's own time and a load writes the
            // same bytes every time.
            zip.SetRootPath(path.string().c_str());
            for (const fs::path& file : files)
                if (!zip.AddNewFile(file.string().c_str(), CZipArchive::defaultLevel, false))
                    return fail(file.string() + " cannot be zipped");
            if (!zip.Close()) return fail("cannot be zipped");
        }
        std::vector<unsigned char> data = memory.Detach();
        bytes.assign(data.begin(), data.end());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return true;
}

bool FixtureLoader::LoadDirectory(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (error) *error = dir + ": not a folder";
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        if (!LoadFile(f.string(), error)) return false;
    return true;
}

bool FixtureLoader::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, error);
}

bool FixtureLoader::LoadText(const std::string& text, const std::string& origin,
                             std::string* error) {
    base_dir_ = std::filesystem::path(origin).parent_path().string();
    key_.reset();
    database_.reset();
    table_.clear();
    fields_.clear();
    table_made_ = true;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::string why;
    while (std::getline(in, line)) {
        ++number;
        if (!Line(line, &why)) {
            if (error) *error = origin + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (!FlushTable(&why)) {
        if (error) *error = origin + ":" + std::to_string(number) + ": " + why;
        return false;
    }
    return true;
}

bool FixtureLoader::FlushTable(std::string* why) {
    if (table_made_) return true;
    table_made_ = true;
    if (fields_.empty()) {
        // A table line without fields continues a table an earlier line or file made.
        Database::Dyn existing;
        if (database_->GetDyn(table_, existing) == 1 && !existing.info.fields.empty()) {
            fields_ = existing.info.fields;
            return true;
        }
        *why = "table \"" + table_ + "\" has no fields";
        return false;
    }
    int32_t status = database_->CreateTable(table_, fields_, table_flags_, table_parameter_, "");
    if (status != 1) {
        *why = "table \"" + table_ + "\" cannot be created (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

bool FixtureLoader::Line(const std::string& raw, std::string* why) {
    std::string rest = TrimRight(raw);
    std::string word = NextWord(rest);
    if (word.empty() || word[0] == '#') return true;

    if (word == "key" || word == "entity") {
        if (!FlushTable(why)) return false;
        std::string main_key = NextWord(rest);
        std::string path = NextWord(rest);
        if (main_key.empty() || !NextWord(rest).empty()) {
            *why = word + " needs a main key and at most one path";
            return false;
        }
        std::list<std::string> components;
        if (word == "key") {
            size_t start = 0;
            while (!path.empty()) {
                size_t end = path.find('\\', start);
                std::string part =
                    path.substr(start, end == std::string::npos ? std::string::npos : end - start);
                if (part.empty()) {
                    *why = "empty component in key path \"" + path + "\"";
                    return false;
                }
                components.push_back(part);
                if (end == std::string::npos) break;
                start = end + 1;
            }
        } else {
            // Entity ids name each level by its whole dotted prefix: 1, 1.SD, 1.SD.2.
            if (path.empty() || path.front() == '.' || path.back() == '.' ||
                path.find("..") != std::string::npos) {
                *why = "entity needs a dotted id such as 1.SD.2";
                return false;
            }
            for (size_t dot = path.find('.'); dot != std::string::npos;
                 dot = path.find('.', dot + 1))
                components.push_back(path.substr(0, dot));
            components.push_back(path);
        }
        key_ = std::make_unique<KeyCursor>();
        int32_t status = keys_.OpenOrCreate(main_key, components, *key_);
        if (status != 1) {
            *why = "key " + main_key + " " + path + " cannot be made (status " +
                   std::to_string(status) + ")";
            key_.reset();
            return false;
        }
        return true;
    }

    if (word == "prop") {
        if (!key_) {
            *why = "prop before any key";
            return false;
        }
        std::string name = NextWord(rest);
        std::string type = NextWord(rest);
        if (!name.empty() && (type == "file" || type == "zipdir")) {
            std::string relative, bytes;
            if (!Unescape(rest, relative, why) ||
                !ReadBlobValue(type, base_dir_, relative, bytes, why))
                return false;
            vorn::VariableData value;
            static const char kEmpty = 0;
            value.SetBinary(bytes.empty() ? &kEmpty : bytes.data(), static_cast<int>(bytes.size()),
                            true);
            int32_t status = keys_.SetProperty(*key_, name, value);
            if (status != 1) {
                *why =
                    "property " + name + " cannot be set (status " + std::to_string(status) + ")";
                return false;
            }
            return true;
        }
        uint8_t tag = 0;
        if (name.empty() || !ParseTypeName(type, tag)) {
            *why =
                "prop needs a name and a type (text, short, int, int64, byte, double, float, "
                "binary, time, file, zipdir)";
            return false;
        }
        std::string text;
        vorn::VariableData value;
        if (!Unescape(rest, text, why) || !ParseValue(tag, text, now_, value, why)) return false;
        int32_t status = keys_.SetProperty(*key_, name, value);
        if (status != 1) {
            *why = "property " + name + " cannot be set (status " + std::to_string(status) + ")";
            return false;
        }
        return true;
    }

    if (word == "ini") {
        // ini FILE SECTION KEY = VALUE
        std::string file = NextWord(rest);
        std::string section = NextWord(rest);
        std::string key = NextWord(rest);
        std::string eq = NextWord(rest);
        std::string value;
        if (file.empty() || section.empty() || key.empty() || eq != "=" ||
            !Unescape(rest, value, why)) {
            if (why->empty()) *why = "ini needs FILE SECTION KEY = VALUE";
            return false;
        }
        if (!ini_.Write(file, section, key, value)) {
            *why = "ini entry cannot be written";
            return false;
        }
        return true;
    }

    if (word == "queue") {
        std::string name = NextWord(rest);
        if (name.empty() || !NextWord(rest).empty()) {
            *why = "queue needs one name";
            return false;
        }
        if (!queues_) {
            *why = "queue lines need the data server's queue store";
            return false;
        }
        // Flag 2 creates the queue when it is missing, as a client's OpenMQ(2, 4) does.
        int32_t status = queues_->OpenQueue(name, 2);
        if (status != 1) {
            *why = "queue " + name + " cannot be made (status " + std::to_string(status) + ")";
            return false;
        }
        return true;
    }

    if (word == "database") {
        if (!FlushTable(why)) return false;
        std::string name = NextWord(rest);
        if (name.empty() || !NextWord(rest).empty()) {
            *why = "database needs one name";
            return false;
        }
        int32_t status = tables_.OpenDatabase(name, true, database_);
        if (status != 1) {
            *why = "database " + name + " cannot be opened (status " + std::to_string(status) + ")";
            return false;
        }
        return true;
    }

    if (word == "table") {
        if (!FlushTable(why)) return false;
        if (!database_) {
            *why = "table before any database";
            return false;
        }
        table_ = NextWord(rest);
        std::string flags = NextWord(rest);
        std::string parameter = NextWord(rest);
        int64_t f = 2, p = 0;
        if (table_.empty() || (!flags.empty() && !ParseInteger(flags, 0, UINT32_MAX, f)) ||
            (!parameter.empty() && !ParseInteger(parameter, 0, INT32_MAX, p)) ||
            !NextWord(rest).empty()) {
            *why = "table needs a name, then optionally flags and a record limit";
            return false;
        }
        table_flags_ = static_cast<uint32_t>(f);
        table_parameter_ = static_cast<int32_t>(p);
        fields_.clear();
        table_made_ = false;
        return true;
    }

    if (word == "field") {
        if (table_made_) {
            *why = "field outside a table's head (fields come before its records)";
            return false;
        }
        FieldDef f;
        f.name = NextWord(rest);
        std::string type = NextWord(rest);
        if (f.name.empty() || f.name.size() > 50 || !ParseTypeName(type, f.type) ||
            !NextWord(rest).empty()) {
            *why = "field needs a name of at most 50 characters and a type";
            return false;
        }
        for (const auto& existing : fields_)
            if (existing.name == f.name) {
                *why = "field " + f.name + " given twice";
                return false;
            }
        fields_.push_back(f);
        return true;
    }

    if (word == "record") {
        if (!FlushTable(why)) return false;
        if (table_.empty() || !database_) {
            *why = "record before any table";
            return false;
        }
        std::string when = NextWord(rest);
        // A date-time is two words.
        if (when.size() == 10 && when[4] == '-' && !rest.empty() && rest[0] != '|')
            when += " " + NextWord(rest);
        int64_t time = 0;
        if (!ParseTime(when, now_, time)) {
            *why =
                "record needs a time first (now, now-2h, seconds or YYYY-MM-DD HH:MM:SS), not \"" +
                when + "\"";
            return false;
        }
        size_t bar = rest.find_first_not_of(" \t");
        if (bar == std::string::npos || rest[bar] != '|') {
            *why = "record values follow the time after a '|'";
            return false;
        }
        std::vector<std::string> cells;
        if (!SplitCells(rest.substr(bar + 1), cells, why)) return false;
        if (cells.size() != fields_.size()) {
            *why = "record has " + std::to_string(cells.size()) + " values, table \"" + table_ +
                   "\" has " + std::to_string(fields_.size()) + " fields";
            return false;
        }
        std::vector<vorn::VariableData> values(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            // An empty cell of a field that is not text is the empty value.
            if (cells[i].empty() && fields_[i].type != 1) continue;
            std::string what;
            if (!ParseValue(fields_[i].type, cells[i], now_, values[i], &what)) {
                *why = "field " + fields_[i].name + ": " + what;
                return false;
            }
        }
        int32_t status = database_->Append(table_, values, time, nullptr);
        if (status != 1) {
            *why = "record cannot be appended (status " + std::to_string(status) + ")";
            return false;
        }
        return true;
    }

    *why = "unknown line \"" + word + "\" (key, entity, prop, ini, database, table, field, record)";
    return false;
}

}  // namespace standins
