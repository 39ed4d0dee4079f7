# The all-device state page and the monitor view page over generated trees (50k and 100k
# devices; 100k monitors under 10k devices) on a 1920 x 1080 headless desktop, against Qt 5's
# QListView in icon mode and QTreeView on the offscreen platform (console_views_pages_peer.cpp:
# Qt's headers and the platform's never meet in one translation unit). Qt is looked for only
# when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_pages)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_views_pages_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_views_pages_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_views_pages_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_pages tarvex_skin TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_views_pages_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_views_pages_bench Skinpack Textpack)
endif()
