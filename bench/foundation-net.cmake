find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(ZLIB REQUIRED)
tarvex_add_bench(foundation_net_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/foundation_net_bench.cpp
    LIBS vorn PkgConfig::BENCH_CURL ZLIB::ZLIB)
if(TARGET foundation_net_bench)
    # Both clients fetch from the foundation tests' loopback HTTP server.
    target_include_directories(foundation_net_bench PRIVATE ${CMAKE_SOURCE_DIR}/foundation/tests)
endif()
