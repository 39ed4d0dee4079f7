# The tools at scale (tools_bench): the updater's download and unpack of a 50 MB package from the
# stand-in web service against libcurl (one handle) and unzip fetching and unpacking the same
# package.
if(TARVEX_BENCH AND TARGET tarvex_update_core AND TARGET tarvex_webservice
   AND TARGET tarvex_dataserver)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TARVEX_BENCH_TOOLS_CURL REQUIRED IMPORTED_TARGET libcurl)
    pkg_check_modules(TARVEX_BENCH_TOOLS_ZIP REQUIRED IMPORTED_TARGET libzip)
    tarvex_add_bench(tools_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/tools_bench.cpp
        LIBS tarvex_update_core tarvex_webservice tarvex_dataserver Datalane vorn tarvex_testing
             PkgConfig::TARVEX_BENCH_TOOLS_CURL PkgConfig::TARVEX_BENCH_TOOLS_ZIP)
    target_include_directories(tools_bench PRIVATE ${CMAKE_SOURCE_DIR}/standins/webservice)
endif()
