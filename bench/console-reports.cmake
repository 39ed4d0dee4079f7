# The TopN ranking over 5k and 20k monitors with seven days of hourly records against draining
# the same records, and its stable sort of 20k results against the exchange sort it replaced; the
# TopN report page with 10k and 100k ranked rows on a 1920 x 1080 desktop against its goals, Qt 5's
# QTableWidget and Qt 5 Charts (console_reports_peer.cpp), its GIF against gnuplot. Qt is looked
# for only when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_reports)
    find_package(Qt5 REQUIRED COMPONENTS Widgets Charts)
    tarvex_add_bench(console_reports_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reports_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_reports_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_reports tarvex_chart TarvexPlatformDisplay Qt5::Widgets Qt5::Charts)
    target_compile_definitions(console_reports_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_reports_bench Skinpack Textpack)
endif()
