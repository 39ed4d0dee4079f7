# The topology editor on the headless desktop: a map of 1,000 boxes and 2,000 IP lines bound and
# built against the walks as first written, one line redraw, and one refresh pass over the lines
# against a bare loop of dynamic-data fetches from the web service; the link list at 10k and 100k
# lines against Qt 5 widgets (skin_lists_peer.cpp: Qt's headers and the platform's never meet in
# one translation unit), and relabelling 10k boxes. Qt is looked for only when benchmarks are
# built.
if(TARVEX_BENCH AND TARGET console_mapeditors AND TARGET tarvex_dataserver
   AND TARGET tarvex_webservice)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_mapeditors_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_mapeditors_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/skin_lists_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_mapeditors tarvex_flowchart tarvex_dataserver tarvex_webservice tarvex_skin
            TarvexPlatformDisplay Datalane tarvex_testing Qt5::Widgets)
    target_compile_definitions(console_mapeditors_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_mapeditors_bench Skinpack Textpack)
endif()
