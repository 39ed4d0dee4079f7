#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hqu_server_impl.h"

namespace standins {

namespace {

std::vector<std::string> SplitWords(const std::string& line, size_t max_words, std::string* rest) {
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < line.size() && words.size() < max_words) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) break;
        size_t end = line.find(' ', pos);
        if (end == std::string::npos) end = line.size();
        words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    while (pos < line.size() && line[pos] == ' ') ++pos;
    *rest = pos < line.size() ? line.substr(pos) : std::string();
    return words;
}

bool ToInt(const std::string& text, int64_t* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *out = v;
    return true;
}

std::string StatusText(int32_t status) {
    switch (status) {
        case kHqUUnknownServer:
            return "unknown task server";
        case kHqUNameRefused:
            return "name refused";
        case kHqUStoreFailed:
            return "the data server did not store it";
        default:
            return "status " + std::to_string(status);
    }
}

}  // namespace

int32_t HqUServer::Impl::MarkSeenAgo(const std::string& name, int64_t seconds) {
    const int64_t seen = Now() - seconds;
    if (auto ts = registry_.task_servers.find(name); ts != registry_.task_servers.end()) {
        if (!store_.SaveSeen("TS", name, seen, ts->second.counter)) return kHqUStoreFailed;
        ts->second.last_seen = seen;
        return kHqUOk;
    }
    if (auto dbs = registry_.db_servers.find(name); dbs != registry_.db_servers.end()) {
        DBServer updated = dbs->second;
        updated.last_seen = seen;
        if (!store_.SaveDBServer(name, updated)) return kHqUStoreFailed;
        dbs->second = std::move(updated);
        return kHqUOk;
    }
    return kHqUUnknownServer;
}

bool HqUServer::Impl::LoadFixtureLine(const std::vector<std::string>& words,
                                      const std::string& rest, std::string* what) {
    const std::string& kind = words[0];
    int64_t a = 0, b = 0;
    int32_t status = kHqUOk;
    if (kind == "ts" && words.size() == 4 && ToInt(words[3], &a)) {
        TaskServerRegistration r;
        r.name = words[1];
        r.address = words[2];
        r.number[0] = static_cast<int32_t>(a);
        r.label = rest;
        bool known = false;
        status = RegisterTaskServer(r, &known);
    } else if (kind == "dbs" && words.size() == 3) {
        status = RegisterDBServer(words[1], rest, words[2], 0, 0);
    } else if (kind == "seen" && words.size() == 3 && rest.empty() && ToInt(words[2], &a) &&
               a >= 0) {
        status = MarkSeenAgo(words[1], a);
    } else if (kind == "place" && words.size() == 3 && rest.empty()) {
        status = PlaceDevice(words[1], words[2]);
    } else if (kind == "plan" && words.size() == 4 && ToInt(words[2], &a) && ToInt(words[3], &b) &&
               a >= 0 && a <= 255) {
        if (!IsAcceptableName(words[1], 99)) {
            status = kHqUNameRefused;
        } else {
            Plan plan = registry_.plans.count(words[1]) ? registry_.plans[words[1]] : Plan{};
            plan.flag = static_cast<uint8_t>(a);
            plan.value = b;
            plan.text2 = rest;
            if (!store_.SavePlan(words[1], plan))
                status = kHqUStoreFailed;
            else
                registry_.plans[words[1]] = std::move(plan);
        }
    } else if (kind == "day" && words.size() == 3 && ToInt(words[2], &a) && a >= 1 && a <= 7) {
        auto it = registry_.plans.find(words[1]);
        if (it == registry_.plans.end()) {
            *what = "day of a plan not declared before";
            return false;
        }
        Plan plan = it->second;
        if (!ParsePlanDay(rest, &plan.days[a - 1])) {
            *what = "day must be 'on' or 'off' and ranges HH:MM-HH:MM separated by commas";
            return false;
        }
        if (!store_.SavePlan(words[1], plan))
            status = kHqUStoreFailed;
        else
            it->second = std::move(plan);
    } else if (kind == "concurrent" && words.size() == 3 && rest.empty() && ToInt(words[2], &a) &&
               a >= INT32_MIN && a <= INT32_MAX) {
        if (!IsAcceptableName(words[1], 99)) {
            status = kHqUNameRefused;
        } else if (!store_.SaveConcurrent(words[1], static_cast<int32_t>(a))) {
            status = kHqUStoreFailed;
        } else {
            registry_.concurrent[words[1]] = static_cast<int32_t>(a);
        }
    } else {
        *what = "unknown or malformed line";
        return false;
    }
    if (status != kHqUOk) {
        *what = StatusText(status);
        return false;
    }
    return true;
}

bool HqUServer::Impl::LoadFixtures(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        if (error) *error = dir + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    std::lock_guard<std::mutex> lock(registry_mu_);
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            std::string rest;
            const std::string first = SplitWords(line, 1, &rest).front();
            const size_t fixed = first == "ts" ? 4 : first == "plan" ? 4 : first == "day" ? 3 : 3;
            std::vector<std::string> words = SplitWords(line, fixed, &rest);
            std::string what;
            if (!LoadFixtureLine(words, rest, &what)) {
                if (error)
                    *error = file.filename().string() + ":" + std::to_string(number) + ": " + what;
                return false;
            }
        }
    }
    return true;
}

}  // namespace standins
