// A data host whose texts are a fixed table, for the helpers that build texts from text ids:
// the tests read exactly the words they wrote, in any language.
#pragma once

#include <map>
#include <string>

#include "console/data/data_host.h"

namespace common_test {

class TableTextHost : public CDataHost {
public:
    explicit TableTextHost(std::map<int, std::string> texts) : m_texts(std::move(texts)) {
        SetDataHost(this);
    }
    ~TableTextHost() override { SetDataHost(nullptr); }
    TableTextHost(const TableTextHost&) = delete;
    TableTextHost& operator=(const TableTextHost&) = delete;
    std::string LoadText(int id) override {
        auto found = m_texts.find(id);
        return found == m_texts.end() ? std::string() : found->second;
    }

private:
    std::map<int, std::string> m_texts;
};

}  // namespace common_test
