# The object tree, the device state pop-up, the combo tree and a property form of the shared
# controls on a 1920 x 1080 headless desktop, against Qt 5's QTreeView over a QStandardItemModel
# of the same rows on the offscreen platform (console_controls_trees_peer.cpp: Qt's headers and
# the platform's never meet in one translation unit). Qt is looked for only when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_controls)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_controls_trees_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_controls_trees_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_controls_trees_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_controls tarvex_skin TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_controls_trees_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_controls_trees_bench Skinpack Textpack)
endif()
