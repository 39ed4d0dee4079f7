# The monitored-objects pane over real documents of 10k and 100k objects (the tree built on 2056,
# bursts of 10k state changes, 2057 over the whole tree, a group of 10k devices opened, scroll
# and repaint) against the 16 ms frame budget and against Qt 5's QTreeView over a
# QStandardItemModel of the same nodes on the offscreen platform (console_navigation_peer.cpp:
# Qt's headers and the platform's never meet in one translation unit), and the find dialog's
# walk over them against a plain pre-order walk with strstr. Qt is looked for only when
# benchmarks are built.
if(TARVEX_BENCH AND TARGET console_navigation AND TARGET tarvex_dataserver)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_navigation_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_navigation_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_navigation_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_navigation tarvex_dataserver TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_navigation_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_navigation_bench Skinpack Textpack)
endif()

# The monitor tree's context work: a monitor's menu with 200 plug-in items against the plain read
# of their labels, and 1k devices deleted through 2178 against their plain removal from the
# document and a tree control of the same shape; and the topology tree over 10k maps against
# Qt 5's QTreeView with the same labels (console_navigation_maps_peer.cpp).
if(TARVEX_BENCH AND TARGET console_navigation AND TARGET console_maps AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_navigation_objects_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_navigation_objects_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_navigation_maps_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_navigation console_maps tarvex_dataserver TarvexPlatformDisplay
            Qt5::Widgets)
    target_compile_definitions(console_navigation_objects_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_navigation_objects_bench Skinpack Textpack)
endif()

# The reports pane over 10k definitions: the build from the stand-in data server, a click and a
# category opened against the 16 ms frame budget, and the fill and the opening against Qt 5's
# QTreeView (console_events_peer.cpp).
if(TARVEX_BENCH AND TARGET console_navigation AND TARGET tarvex_dataserver)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_report_tree_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_report_tree_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_events_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_navigation tarvex_dataserver TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_report_tree_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_report_tree_bench Skinpack Textpack)
endif()
