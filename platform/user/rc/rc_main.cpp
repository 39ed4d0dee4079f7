// tarvex-rc [-I folder]... [--extension] [--depfile file] -o output.cpp script.rc...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "rc_compiler.h"

namespace {

int usage() {
    std::cerr << "usage: tarvex-rc [-I folder]... [--extension] [--depfile file] -o output.cpp "
                 "script.rc...\n";
    return 2;
}

std::string escape_dep(const std::string& path) {
    std::string out;
    for (char ch : path) {
        if (ch == ' ' || ch == '#') out += '\\';
        if (ch == '$') out += '$';
        out += ch;
    }
    return out;
}

// Writes through a temporary file so that a failed run leaves no half-written output.
bool write_file(const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    tarvex::rc::Options options;
    std::string output, depfile;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (a == "-I" && i + 1 < argc)
            options.include_dirs.push_back(argv[++i]);
        else if (a.rfind("-I", 0) == 0 && a.size() > 2)
            options.include_dirs.push_back(a.substr(2));
        else if (a == "--depfile" && i + 1 < argc)
            depfile = argv[++i];
        else if (a == "--extension")
            options.extension = true;
        else if (!a.empty() && a[0] == '-')
            return usage();
        else
            inputs.push_back(a);
    }
    if (output.empty() || inputs.empty()) return usage();
    tarvex::rc::Compiler compiler(options);
    try {
        for (const auto& input : inputs) compiler.compile_file(input);
    } catch (const tarvex::rc::CompileError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    if (!write_file(output, compiler.generate_source())) {
        std::cerr << "tarvex-rc: cannot write " << output << '\n';
        return 1;
    }
    if (!depfile.empty()) {
        std::string deps = escape_dep(output) + ":";
        for (const auto& in : compiler.inputs()) deps += " \\\n  " + escape_dep(in);
        if (!write_file(depfile, deps + "\n")) {
            std::cerr << "tarvex-rc: cannot write " << depfile << '\n';
            return 1;
        }
    }
    return 0;
}
