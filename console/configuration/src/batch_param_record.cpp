#include "console/configuration/batch_param_record.h"

#include <utility>

#include "console/data/packed_values.h"

namespace {

void AppendText(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

}  // namespace

void BatchParamRecord::AddEntry(std::string section, std::string name, std::string value) {
    m_entries.push_back({std::move(section), std::move(name), std::move(value)});
}

int BatchParamRecord::GetFieldsSize() const {
    std::size_t size = std::to_string(m_entries.size()).size() + 1;
    // A packed text value is its tag, the text and its NUL.
    for (const Entry& e : m_entries) size += e.section.size() + e.name.size() + e.value.size() + 4;
    for (const std::string& id : m_ids) size += id.size() + 1;
    return static_cast<int>(size);
}

std::vector<std::uint8_t> BatchParamRecord::Build(int spare) const {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(GetFieldsSize() + (spare > 0 ? spare : 0)));
    AppendText(out, std::to_string(m_entries.size()));
    for (const Entry& e : m_entries) {
        AppendText(out, e.section);
        AppendText(out, e.name);
        const std::size_t at = out.size();
        out.resize(at + e.value.size() + 2);
        std::uint8_t* cursor = out.data() + at;
        PackTextValue(cursor, static_cast<int>(e.value.size() + 2), e.value.c_str());
    }
    for (const std::string& id : m_ids) AppendText(out, id);
    if (spare > 0) out.resize(out.size() + static_cast<std::size_t>(spare), 0);
    return out;
}
