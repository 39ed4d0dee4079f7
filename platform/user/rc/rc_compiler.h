// tarvex-rc: compiles resource scripts into a C++ source that registers the module's resource
// tables (see platform/user/README.md for the script language and the stored forms).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvex::rc {

// A fault in a script, with the place it was found.
struct CompileError : std::runtime_error {
    CompileError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + what) {}
};

struct Resource {
    bool type_is_id = true;
    std::uint16_t type_id = 0;
    std::string type_text;
    bool name_is_id = true;
    std::uint16_t name_id = 0;
    std::string name_text;
    std::uint16_t language = 0;
    std::vector<unsigned char> data;
    std::string origin;  // file:line, for duplicate reports
};

struct Options {
    std::vector<std::string> include_dirs;
    bool extension = false;
};

class Compiler {
public:
    explicit Compiler(Options options) : options_(std::move(options)) {}

    // Compiles one script; throws CompileError.
    void compile_file(const std::string& path);
    // Compiles script text as if read from `path` (relative file names resolve against its
    // folder).
    void compile_text(const std::string& path, const std::string& text);

    const std::vector<Resource>& resources() const { return resources_; }
    // Every file read (scripts, headers, embedded files), for the build's dependency list.
    const std::set<std::string>& inputs() const { return inputs_; }

    // The C++ source registering the resources.
    std::string generate_source() const;

    void add_resource(Resource r, const std::string& file, int line);
    std::map<std::string, long long>& defines() { return defines_; }
    const Options& options() const { return options_; }
    void note_input(const std::string& path) { inputs_.insert(path); }

private:
    Options options_;
    std::vector<Resource> resources_;
    std::set<std::string> inputs_;
    std::map<std::string, long long> defines_;
};

}  // namespace tarvex::rc
