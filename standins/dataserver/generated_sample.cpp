/*
 * Fills a data folder in two stages: generated objects go as fixture text through the server's
 * loader, then records, if asked for, go straight into the folder. Both stages work from the same
 * object shape, so the monitors that get tables are among those just loaded. Nothing is rolled
 * back: when the records fail, the objects stay. The counts are handed out only when both stages
 * succeed.
 */
#include "standins/generated_sample.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "standins/data_server.h"
#include "standins/object_fixture.h"
#include "standins/record_fixture.h"

namespace standins {

bool WriteGeneratedSample(DataServer& server, const std::string& data_dir,
                          const GeneratedSampleOptions& options, GeneratedSampleCounts* counts,
                          std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (options.objects < 1) return fail("a generated sample needs at least one object");
    ObjectFixtureShape shape;
    shape.objects = options.objects;
    shape.withTop = !options.beside_sample;
    // The sample already holds 1.SG.1, so the generated groups start at 1.SG.2 to keep their ids
    // apart from it.
    shape.firstGroup = options.beside_sample ? 2 : 1;
    // The fixture loader reads a folder; the set's own one under the data folder's scratch space.
    const fs::path scratch =
        fs::path(data_dir) / "tmp" / ("generated-" + std::to_string(::getpid()));
    std::error_code ec;
    // The loader takes every .txt file of the folder, so anything left from an earlier run would
    // be loaded too.
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    if (ec) return fail(scratch.string() + ": " + ec.message());
    // Deletes the scratch folder on every return from here on, the failing ones included.
    struct Remove {
        fs::path folder;
        ~Remove() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } remove{scratch};
    const int written = WriteObjectFixture((scratch / "10_objects.txt").string(), shape);
    if (written < 0) return fail(scratch.string() + ": the object fixture cannot be written");
    if (!server.LoadFixtures(scratch.string(), error)) return false;

    GeneratedSampleCounts made;
    made.objects = written;
    // The top group has type 4 and falls to the default, so it counts as an object but under no
    // kind. Seven objects with the top group give one group, one device and four monitors.
    for (const std::string& id : GeneratedObjectIds(shape)) {
        switch (GeneratedObjectType(id)) {
            case 3:
                ++made.groups;
                break;
            case 2:
                ++made.devices;
                break;
            case 1:
                ++made.monitors;
                break;
            default:
                break;
        }
    }
    if (options.record_days > 0) {
        RecordSetShape records;
        records.monitors = GeneratedMonitorIds(shape);
        // Keeps the first record_monitors ids in file order. A negative limit is taken as 0, which
        // leaves no tables.
        if (records.monitors.size() >
            static_cast<std::size_t>(std::max(0, options.record_monitors)))
            records.monitors.resize(static_cast<std::size_t>(std::max(0, options.record_monitors)));
        records.shapes = MixedRecordShapes();
        // Widened before the multiplication, since a 32-bit product would overflow above 24855
        // days. One day at a step of 300 gives 288 steps per monitor.
        records.span = int64_t{options.record_days} * 86400;
        records.step = options.record_step;
        records.end = options.end;
        records.seed = options.seed;
        made.tables = static_cast<int>(records.monitors.size());
        made.records = WriteRecordSet(data_dir, records, error);
        if (made.records < 0) return false;
    }
    if (counts) *counts = made;
    return true;
}

}  // namespace standins
