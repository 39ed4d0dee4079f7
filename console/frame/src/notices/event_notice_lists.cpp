#include "console/frame/event_notice_lists.h"

#include <algorithm>
#include <cstring>

#include "console/core/state_change_data.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

std::int32_t LowHalf(std::int64_t id) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(id)));
}

std::int32_t HighHalf(std::int64_t id) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(id) >> 32));
}

}  // namespace

void CEventNoticeLists::AddEventNotice(const StateChangeData& record) {
    const std::string key = record.GetId();
    Guard guard(m_lock);
    if (record.m_nShowState == kEventState) {
        auto event = std::make_unique<CTEvent>();
        InitCTEvent(*event);
        event->idLow = LowHalf(record.m_nValue);
        event->idHigh = HighHalf(record.m_nValue);
        const std::size_t length = std::min(key.size(), sizeof event->objectKey - 1);
        std::memcpy(event->objectKey, key.data(), length);
        event->kind = record.m_nShowState;
        if (m_events.size() >= kMaxEvents) m_events.pop_front();
        m_events.push_back(std::move(event));
        return;
    }
    const auto match = std::find_if(m_events.begin(), m_events.end(), [&](const auto& event) {
        return std::strcmp(event->objectKey, key.c_str()) == 0;
    });
    if (match != m_events.end()) m_events.erase(match);
}

bool CEventNoticeLists::AddAlert(std::int64_t noticeId) {
    // The list keeps low halves, so the low half is what a new id is compared by: an id with
    // a high half is never listed twice.
    const int id = LowHalf(noticeId);
    Guard guard(m_lock);
    if (std::find(m_alertIds.begin(), m_alertIds.end(), id) != m_alertIds.end()) return false;
    if (m_alertIds.size() >= kMaxAlerts) m_alertIds.pop_front();
    m_alertIds.push_back(id);
    return true;
}

void CEventNoticeLists::AddHqUError(std::unique_ptr<HqU_ERROR> error) {
    if (!error) return;
    Guard guard(m_lock);
    m_errors.push_back(std::move(error));
}

void CEventNoticeLists::ClearAll() {
    Guard guard(m_lock);
    m_events.clear();
    m_errors.clear();
    m_alertIds.clear();
}

std::size_t CEventNoticeLists::EventCount() const {
    Guard guard(m_lock);
    return m_events.size();
}

std::size_t CEventNoticeLists::AlertCount() const {
    Guard guard(m_lock);
    return m_alertIds.size();
}

std::size_t CEventNoticeLists::ErrorCount() const {
    Guard guard(m_lock);
    return m_errors.size();
}

bool CEventNoticeLists::AnyPending() const {
    Guard guard(m_lock);
    return !m_events.empty() || !m_alertIds.empty() || !m_errors.empty();
}

CEventNoticeLists::Copies CEventNoticeLists::Copy() const {
    Guard guard(m_lock);
    Copies copies;
    copies.events.reserve(m_events.size());
    for (const auto& event : m_events) copies.events.push_back(*event);
    copies.alertIds.assign(m_alertIds.begin(), m_alertIds.end());
    copies.errors.reserve(m_errors.size());
    for (const auto& error : m_errors) copies.errors.push_back(*error);
    return copies;
}

std::vector<std::string> CEventNoticeLists::EventKeys() const {
    Guard guard(m_lock);
    std::vector<std::string> keys;
    keys.reserve(m_events.size());
    for (const auto& event : m_events) keys.emplace_back(event->objectKey);
    return keys;
}

std::vector<int> CEventNoticeLists::AlertIds() const {
    Guard guard(m_lock);
    return std::vector<int>(m_alertIds.begin(), m_alertIds.end());
}
