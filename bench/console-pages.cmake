# The monitor overview page (console/pages) on a 1920 x 1080 headless desktop with both of its
# lists open, against Qt 5 widgets of the same rows on the offscreen platform
# (console_pages_overview_peer.cpp: Qt's headers and the platform's never meet in one
# translation unit). Qt is looked for only when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_pages)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_pages_overview_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_pages_overview_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_pages_overview_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_pages tarvex_skin TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_pages_overview_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_pages_overview_bench Skinpack Textpack)
endif()

# The real-time report of one statistic type over 100,000 monitors, against its budgets (no other
# program makes this report).
if(TARVEX_BENCH AND TARGET console_pages)
    tarvex_add_bench(console_pages_realtime_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_pages_realtime_bench.cpp
        LIBS console_pages tarvex_skin TarvexPlatformDisplay)
    target_compile_definitions(console_pages_realtime_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_pages_realtime_bench Skinpack Textpack)
endif()
