// The store's own exception record and its trace sink.
#pragma once

#include <string>

namespace arb {

// Thrown by value inside the library for damaged stores, I/O failures while growing and
// exhausted memory; the exported functions turn it into result 1000.
struct QdException {
    char kind[30];
    char message[200];

    // A message of 200 characters or more becomes "Unknown exception"; a kind of 30 or more
    // becomes "Execption" (the engine's spelling for format errors, kept as stored texts rely on
    // it).
    QdException(const char* message, const char* kind = "Execption");
};

// Every message of the page pool, the page cache, the page files and the engine goes through
// here: one line on standard output, and to the installed observer when there is one.
void TraceLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Observer of trace lines (tests, benchmarks). With quiet set, nothing goes to standard output.
using TraceObserver = void (*)(const std::string& line, void* context);
void SetTraceObserver(TraceObserver observer, void* context, bool quiet);

}  // namespace arb
