# The group and device pages' lists (console/pages: the icon list, the group's and the device's
# detail lists) on a 1920 x 1080 headless desktop, against Qt 5's QListView in icon mode and
# QTreeView of the same rows on the offscreen platform (console_pages_nodes_peer.cpp keeps Qt's
# headers apart from the platform's). Qt is looked for only when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_pages)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_pages_nodes_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_pages_nodes_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_pages_nodes_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_pages tarvex_skin TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_pages_nodes_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_pages_nodes_bench Skinpack Textpack)
endif()
