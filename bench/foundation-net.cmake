find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(ZLIB REQUIRED)
tarvex_add_bench(foundation_net_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/foundation_net_bench.cpp
    # Both clients fetch from the test support's loopback HTTP server.
    LIBS vorn tarvex_testing PkgConfig::BENCH_CURL ZLIB::ZLIB)
