// Feeds arbitrary bytes to the readers of the report definitions stored on the data server: the
// first byte picks the reader, the rest is its input. Scale texts must read back as what they
// write; a scope must split back into the entries it was written from; property lists are lines
// "name=value" (a value starting with '#' is an integer, else a text) read as a counter, a
// curve, a report or a statistic type.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/common/definition_store.h"
#include "console/common/one_param.h"
#include "console/common/real_monitor_type_data.h"
#include "console/common/real_report.h"

namespace {

PropertyList PropertiesFrom(const std::string& text) {
    PropertyList list;
    std::size_t at = 0;
    while (at <= text.size() && list.size() < 64) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            const std::string value = line.substr(eq + 1);
            if (!value.empty() && value[0] == '#')
                list.emplace_back(line.substr(0, eq),
                                  vorn::VariableData(std::atoi(value.c_str() + 1)));
            else
                list.emplace_back(line.substr(0, eq), vorn::VariableData(value.c_str()));
        }
        at = end + 1;
    }
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 6;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = input.substr(0, input.find('\0'));
    switch (which) {
        case 0: {
            const double scale = definition_store::ReadScaleText(text);
            if (std::isfinite(scale) &&
                definition_store::ReadScaleText(definition_store::ScaleText(scale)) != scale)
                std::abort();
            break;
        }
        case 1: {
            CRealMonitorTypeData type;
            type.m_scope = CRealMonitorTypeData::SplitScope(text);
            if (CRealMonitorTypeData::SplitScope(type.ScopeText()) != type.m_scope) std::abort();
            break;
        }
        case 2: {
            const int number = definition_store::CounterNumber(PropertiesFrom(text), "RealMax");
            if (number == 0 || number < -1) std::abort();
            break;
        }
        case 3: {
            COneParam param("avgreport");
            if (param.TakeProperties(PropertiesFrom(text)) != (param.m_nId != 0)) std::abort();
            if (param.m_nDrawMinMax != 0 && param.m_nDrawMinMax != 1) std::abort();
            break;
        }
        case 4: {
            CRealReport report("analyreport");
            report.TakeProperties(PropertiesFrom(text));
            break;
        }
        case 5: {
            CRealMonitorTypeData type;
            type.TakeProperties(PropertiesFrom(text));
            if (type.m_nShowAllParam != 0 && type.m_nShowAllParam != 1) std::abort();
            for (const std::string& entry : type.m_scope)
                if (entry.empty() || entry.find(';') != std::string::npos) std::abort();
            break;
        }
    }
    return 0;
}
