#include "console/mapeditors/panel_port_states.h"

#include "console/data/key_properties.h"
#include "console/data/nnm_commands.h"
#include "console/data/nnm_records.h"
#include "foundation/values/variable_data.h"

namespace {

constexpr int kPortStateCode = 16;

}  // namespace

std::map<std::string, std::string> ReadPortStateList(const vorn::VariableData& answer,
                                                     std::size_t limit) {
    std::map<std::string, std::string> states;
    const std::uint8_t* bytes = answer.GetBinaryData();
    const int length = answer.GetBinaryLength();
    if (bytes == nullptr || length <= 0 || static_cast<std::size_t>(length) > limit) return states;
    ParseNameValueList(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length),
                       states);
    return states;
}

int QueryPortStates(const std::string& deviceId, const std::string& taskServer, unsigned waitMs,
                    std::map<std::string, std::string>& states) {
    states.clear();
    NnmCommand record;
    if (!record.SetText1(deviceId)) return 0;
    vorn::VariableData answer;
    const int result = RequestNnmAnswer(taskServer, kPortStateCode, record, waitMs, answer);
    if (result == 1) states = ReadPortStateList(answer);
    return result;
}
