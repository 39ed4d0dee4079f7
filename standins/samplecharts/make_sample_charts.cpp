// Writes the sample's saved charts into the fixture set: make-sample-charts <fixtures folder>.
#include <cstdio>
#include <string>

#include "standins/sample_charts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fixtures folder>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!standins::WriteSampleCharts(argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
