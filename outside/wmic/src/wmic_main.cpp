// tarvex-wmic: see outside_wmic/wmic_run.h. The fixture folder is --fixtures, else
// $TARVEX_WMIC_FIXTURES. Errors go to standard output like the rest, as the caller reads one
// pipe for both.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "outside_wmic/wmic_run.h"

namespace {

// Standard input up to its first line end (the password), at most 4 KiB.
std::string ReadFirstLine() {
    std::string line;
    char c = 0;
    while (line.size() < 4096 && read(STDIN_FILENO, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    bool wantsInput = false;
    for (std::string a : arguments) {
        for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (a == "/password:-") wantsInput = true;
    }
    const char* fixtures = std::getenv("TARVEX_WMIC_FIXTURES");
    const WmicResult result =
        RunWmic(arguments, wantsInput ? ReadFirstLine() : std::string(), fixtures ? fixtures : "");
    std::fwrite(result.output.data(), 1, result.output.size(), stdout);
    return result.exitCode;
}
