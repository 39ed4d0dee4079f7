/*
 * Hands out copies of loaded fixture sets. A call checks that the target folder is empty, then a
 * map shared by the whole process, keyed by the fixture folder's path as given, supplies a
 * template, which is loaded first when it is missing or too old. One mutex covers lookup, load and
 * copy, so threads that ask at the same time share one load, and no reload can empty a template
 * while it is being copied.
 */
#include "standins/fixture_template.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>

#include "standins/data_server.h"

namespace standins {
namespace {

namespace fs = std::filesystem;

struct Template {
    fs::path folder;
    std::chrono::steady_clock::time_point loaded;
};

// The templates of this process by fixture folder; removed with the process's static objects.
class Templates {
public:
    // Failures to delete land in ec and are dropped, since an exception leaving a destructor would
    // end the process.
    ~Templates() {
        std::error_code ec;
        for (auto& [set, made] : templates_) fs::remove_all(made.folder, ec);
    }

    bool CopyInto(const std::string& fixtures_dir, const fs::path& data_dir, std::string* error) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = templates_.find(fixtures_dir);
        const auto now = std::chrono::steady_clock::now();
        // An age of exactly 30 seconds still counts as fresh. Because now is read before the load,
        // the time spent loading counts towards that age.
        if (it == templates_.end() ||
            now - it->second.loaded > std::chrono::seconds(kFixtureTemplateSeconds)) {
            fs::path folder = it != templates_.end() ? it->second.folder : NewFolder();
            if (!Load(fixtures_dir, folder, error)) {
                if (it != templates_.end()) templates_.erase(it);
                return false;
            }
            it = templates_.insert_or_assign(fixtures_dir, Template{folder, now}).first;
        }
        std::error_code ec;
        // A copy that fails part way may leave files in data_dir, and CopyFixtureTemplate then
        // refuses the folder until it is emptied.
        fs::copy(it->second.folder, data_dir, fs::copy_options::recursive, ec);
        if (ec) {
            if (error) *error = data_dir.string() + ": " + ec.message();
            return false;
        }
        return true;
    }

private:
    fs::path NewFolder() {
        return fs::temp_directory_path() /
               ("tarvex-fixture-template-" + std::to_string(::getpid()) + "-" +
                std::to_string(templates_.size()));
    }

    // Loads the set into a fresh `folder` through a server of its own, closed again before the
    // folder is copied: every store has written and closed its files.
    static bool Load(const std::string& fixtures_dir, const fs::path& folder, std::string* error) {
        std::error_code ec;
        // On a reload the folder still holds the previous load, whose data would otherwise mix
        // with the new.
        fs::remove_all(folder, ec);
        DataServerOptions options;
        options.data_dir = folder.string();
        DataServer server(options);
        if (server.LoadFixtures(fixtures_dir, error)) return true;
        fs::remove_all(folder, ec);
        return false;
    }

    std::mutex mutex_;
    std::map<std::string, Template> templates_;
};

}  // namespace

bool CopyFixtureTemplate(const std::string& fixtures_dir, const std::string& data_dir,
                         std::string* error) {
    std::error_code ec;
    if (fs::exists(data_dir, ec) && !fs::is_empty(data_dir, ec)) {
        if (error) *error = data_dir + ": not empty";
        return false;
    }
    static Templates templates;
    return templates.CopyInto(fixtures_dir, data_dir, error);
}

}  // namespace standins
