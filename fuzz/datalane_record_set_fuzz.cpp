// A selection reply's field list and record data, then a cursor walk over it: forwards to the
// end, back to the start and forwards again.
#include <cstdint>

#include "parsers.h"
#include "wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > (1u << 20)) return 0;
    // The first word splits the input into the field list and the record data.
    const std::size_t split = datalane::GetU32(data) % (size - 3);
    const std::uint8_t* rest = data + 4;
    const std::size_t restSize = size - 4;
    const std::size_t fieldLength = split < restSize ? split : restSize;
    std::vector<std::uint8_t> records(rest + fieldLength, rest + restSize);
    datalane::RecordSet set;
    if (datalane::BuildRecordSet(rest, static_cast<int>(fieldLength), std::move(records), set) != 1)
        return 0;
    datalane::Cursor cursor(&set);
    std::map<std::string, vorn::VariableData> row;
    std::int64_t id = 0;
    vorn::TimeFace time;
    int steps = 0;
    while (datalane::CursorStepNext(cursor, row, id, time) == 1 && ++steps < 100000) {
    }
    while (datalane::CursorStepBack(cursor, row, id, time) == 1 && ++steps < 200000) {
    }
    datalane::CursorRewind(cursor);
    datalane::CursorStepNext(cursor, row, id, time);
    return 0;
}
