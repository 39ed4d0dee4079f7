// Feeds arbitrary bytes to the console's readers of web-service data. The first byte picks the
// reader; the rest is its input, exactly as long as the buffer handed over.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/data/command_senders.h"
#include "console/data/key_properties.h"
#include "console/data/packed_values.h"
#include "console/data/task_record.h"
#include "console/data/text_helpers.h"
#include "console/data/threshold_record.h"
#include "console/data/web_handle.h"

// Runs one reader per call over a private copy of the input and checks no decoded content, so a
// failure shows up only as a crash, a hang or a sanitizer report. An empty input becomes a null
// pointer with length 0, and the branches that need real bytes test for that. Nothing is kept from
// one call to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 8;
    // An own copy, so reading one byte past the input is caught.
    std::vector<uint8_t> input(data + 1, data + size);
    const uint8_t* bytes = input.empty() ? nullptr : input.data();
    const int length = static_cast<int>(input.size());
    switch (which) {
        case 0: {
            ValueMap map;
            const uint8_t* cursor = bytes;
            UnpackValueMap(map, cursor, length);
            vorn::VariableData value;
            // The second pass starts again from the first byte. The length handed over shrinks as
            // the cursor moves: with 10 bytes and 3 read, 7 remain.
            cursor = bytes;
            while (ReadPackedValue(length - static_cast<int>(cursor - bytes), value, cursor) == 1) {
                GetIntValue(value);
                FormatVariableValue(value);
            }
            break;
        }
        case 1:
        case 2: {
            // A chunk of records, as the deserialiser walks it.
            int position = 0;
            while (position < length) {
                // The kind is only peeked at: position stays put, so the record reader gets the
                // same bytes again, kind included.
                vorn::VariableData kind;
                if (!kind.Deserialize(bytes + position, length - position)) break;
                std::unique_ptr<TaskRecord> record(CreateTaskRecord(GetIntValue(kind)));
                if (!record) break;
                int consumed = 0;
                int result =
                    which == 1
                        ? UnpackStateRecord(*record, bytes + position, length - position, consumed)
                        : UnpackFullRecord(*record, bytes + position, length - position, consumed);
                // A record that consumed nothing would repeat forever at the same position, and
                // one claiming more than the rest would push position past length.
                if (result != 1 || consumed <= 0 || consumed > length - position) break;
                position += consumed;
            }
            break;
        }
        case 3: {
            ThresholdRecord threshold;
            int read = 0;
            threshold.Unpack(bytes, length, read);
            break;
        }
        case 4: {
            std::map<std::string, std::string> maps[3];
            ReadAllFileData(bytes, length, maps);
            break;
        }
        case 5: {
            IsEndMarker(bytes, length);
            if (bytes) ReadHeadVersion(bytes, length);
            break;
        }
        case 6: {
            // For an empty input, data serves as a non-null start from which zero characters are
            // taken.
            std::string text(reinterpret_cast<const char*>(bytes ? bytes : data), input.size());
            PercentDecode(text);
            // One byte more than the input, so the buffer is never empty.
            std::vector<char> out(input.size() + 1);
            int decoded = 0;
            std::string terminated = text.c_str();
            PercentDecode(terminated.c_str(), out.data(), out.size(), decoded);
            break;
        }
        case 7: {
            std::map<std::string, std::string> out;
            ParseNameValueList(reinterpret_cast<const char*>(bytes), input.size(), out);
            break;
        }
    }
    return 0;
}
