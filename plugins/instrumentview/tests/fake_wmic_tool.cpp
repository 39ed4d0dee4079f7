// A stand-in for the WMI tool in InstrumentView's tests. Its first word picks what it does:
//   record      prints "arg:<argument>" per argument after the first, then "stdin:<input>"
//   bulk <n>    prints n bytes of a repeating pattern
//   hang        reads its input, then waits until it is killed
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "record") {
        for (int i = 2; i < argc; ++i) std::printf("arg:%s\n", argv[i]);
        std::string input;
        char c;
        while (read(STDIN_FILENO, &c, 1) == 1) input += c;
        std::printf("stdin:%s", input.c_str());
        return 0;
    }
    if (mode == "bulk" && argc > 2) {
        const long n = std::atol(argv[2]);
        for (long i = 0; i < n; ++i) std::putchar('a' + static_cast<int>(i % 26));
        return 0;
    }
    if (mode == "hang") {
        for (;;) pause();
    }
    return 2;
}
