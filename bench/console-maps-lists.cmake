# The drawing list (59), the logic-map list (112) and the topology-map list (44) with 10k and
# 100k rows on a 1920 x 1080 headless desktop, against Qt 5's QTreeView over a two-column
# QStandardItemModel on the offscreen platform (console_maps_lists_peer.cpp: Qt's headers and
# the platform's never meet in one translation unit). Qt is looked for only when benchmarks are
# built.
if(TARVEX_BENCH AND TARGET console_maps)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_maps_lists_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_maps_lists_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_maps_lists_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_maps tarvex_skin TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_maps_lists_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_maps_lists_bench Skinpack Textpack)
endif()
