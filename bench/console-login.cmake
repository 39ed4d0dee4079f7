# The console's login at 10k and 100k generated objects (TarvexEx and tarvex-standins started as
# programs from the build's program folder) against the goals an operator notices, with the
# requests per login, and the stand-in data server's request rate against redis.
if(TARGET TarvexEx AND TARGET tarvex-standins AND TARGET Datalane)
    tarvex_add_bench(console_login_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_login_bench.cpp
        LIBS Datalane tarvex_testing)
endif()
if(TARGET console_login_bench)
    target_compile_definitions(console_login_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
                TARVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(console_login_bench TarvexEx tarvex-standins)
endif()
