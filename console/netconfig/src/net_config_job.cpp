#include "console/netconfig/net_config_job.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "console/netconfig/net_job_properties.h"

namespace {

constexpr std::string_view kRunTimePrefix = "time";

// The n of "time<n>" (decimal digits only), or nothing.
std::optional<unsigned long long> RunTimeIndex(const std::string& name) {
    if (name.size() <= kRunTimePrefix.size() || name.compare(0, 4, kRunTimePrefix) != 0)
        return std::nullopt;
    unsigned long long index = 0;
    const char* first = name.data() + kRunTimePrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc() || end != last) return std::nullopt;
    return index;
}

std::string RunTimeName(std::size_t index) {
    return std::string(kRunTimePrefix) + std::to_string(index);
}

}  // namespace

bool RunTimeKeyOrder::operator()(const std::string& a, const std::string& b) const {
    const auto ia = RunTimeIndex(a);
    const auto ib = RunTimeIndex(b);
    if (ia && ib) return *ia != *ib ? *ia < *ib : a < b;  // "time01" and "time1" both kept
    if (ia || ib) return ia.has_value();
    return a < b;
}

void NetConfigJob::ReadProperties(const PropertyList& list, NetConfigJob& job) {
    job.nId = RequireIntProperty(list, "nId");
    job.label = RequireTextProperty(list, "label");
    job.begin_time = RequireTimeProperty(list, "begin_time");
    job.end_time = RequireTimeProperty(list, "end_time");
    job.create_time = RequireTimeProperty(list, "create_time");
    job.enabled = RequireIntProperty(list, "enabled");
    job.jobstate = RequireIntProperty(list, "jobstate");
    job.comments = RequireTextProperty(list, "comments");
    job.createuser = RequireIntProperty(list, "createuser");
    const std::int32_t count = RequireIntProperty(list, "timecount");
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string name = RunTimeName(static_cast<std::size_t>(i));
        job.times[name] = RequireTimeProperty(list, name);
    }
    SplitDeviceList(RequireTextProperty(list, "devices"), job.devices);
}

PropertyList NetConfigJob::WriteProperties(const NetConfigJob& job) {
    PropertyList list;
    PushTextProperty("label", job.label, list);
    PushTextProperty("comments", job.comments, list);
    if (job.nId != -1) PushIntProperty("nId", list, job.nId);
    PushTimeProperty("begin_time", list, job.begin_time);
    PushTimeProperty("end_time", list, job.end_time);
    PushTimeProperty("create_time", list, job.create_time);
    PushIntProperty("createuser", list, job.createuser);
    PushIntProperty("jobstate", list, job.jobstate);
    PushTextProperty("devices", JoinDeviceList(job.devices), list);
    for (const auto& [name, time] : job.times) PushTimeProperty(name, list, time);
    PushIntProperty("timecount", list, static_cast<std::int32_t>(job.times.size()));
    PushIntProperty("enabled", list, job.enabled != 0 ? 1 : 0);
    return list;
}

std::string NetConfigJob::KeyName() const { return "job" + std::to_string(nId); }

void NetConfigJob::SetRunTimes(const std::vector<vorn::TimeFace>& list) {
    times.clear();
    for (std::size_t i = 0; i < list.size(); ++i) times[RunTimeName(i)] = list[i];
}

bool IsRunTimeName(const std::string& name) { return RunTimeIndex(name).has_value(); }

void SplitDeviceList(const std::string& text, std::vector<std::string>& list) {
    std::size_t start = 0;
    for (std::size_t end = text.find(';'); end != std::string::npos;
         start = end + 1, end = text.find(';', start))
        list.push_back(text.substr(start, end - start));
}

std::string JoinDeviceList(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& id : list) text += id + ';';
    return text;
}
