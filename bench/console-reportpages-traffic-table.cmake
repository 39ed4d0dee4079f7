# The history traffic page's data table at 10k and 100k rows (fill, repaint and scroll) against
# Qt 5's QTableWidget with the same texts on the offscreen platform. Qt's side is
# skin_lists_peer.cpp: Qt's headers and the platform's never meet in one translation unit.
if(TARVEX_BENCH AND TARGET console_reportpages)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_reportpages_traffic_table_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_traffic_table_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/skin_lists_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_reportpages TarvexPlatformDisplay TarvexPlatformControls Qt5::Widgets)
    target_compile_definitions(console_reportpages_traffic_table_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_reportpages_traffic_table_bench Skinpack)
endif()
