# Console data access: packed maps against msgpack-c, and the monitor work stream against a
# reader that only drains its frames, both on loopback in one process.
if(TARGET console_data)
    find_path(MSGPACK_INCLUDE_DIR msgpack.h)
    find_library(MSGPACK_LIBRARY NAMES msgpackc msgpack-c)
    if(MSGPACK_INCLUDE_DIR AND MSGPACK_LIBRARY)
        tarvex_add_bench(console_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_bench.cpp
            LIBS console_data ${MSGPACK_LIBRARY})
        if(TARGET console_bench)
            target_include_directories(console_bench PRIVATE ${MSGPACK_INCLUDE_DIR})
        endif()
    endif()
endif()
# Console data records and requests: JSON records against nlohmann-json and RapidJSON, queue
# requests against a bare push and pop, the HqU refresh against the same Hubclient calls made
# directly, key-change reads against nginx with libcurl and redis-benchmark.
if(TARGET console_data AND TARGET tarvex_hqu AND TARGET tarvex_webservice)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TARVEX_BENCH_JSONCPP IMPORTED_TARGET jsoncpp)
    find_package(CURL)
    find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp)
    find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
    if(TARVEX_BENCH_JSONCPP_FOUND AND CURL_FOUND AND NLOHMANN_JSON_INCLUDE_DIR
       AND RAPIDJSON_INCLUDE_DIR)
        tarvex_add_bench(console_records_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_records_bench.cpp
            LIBS console_data tarvex_dataserver tarvex_hqu tarvex_webservice Hubclient Datalane
                 tarvex_testing PkgConfig::TARVEX_BENCH_JSONCPP CURL::libcurl)
        if(TARGET console_records_bench)
            target_include_directories(console_records_bench PRIVATE
                ${NLOHMANN_JSON_INCLUDE_DIR} ${RAPIDJSON_INCLUDE_DIR})
            target_compile_definitions(console_records_bench PRIVATE
                TARVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
        endif()
    endif()
endif()
