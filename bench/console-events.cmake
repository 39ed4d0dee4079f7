# The events pane over 1k alert groups of 100 rules each: the fill, and each frame the operator
# waits for (a scroll step, a group opened, a rule's image changed by 2046), against the 16 ms
# frame budget and against Qt 5's QTreeView over a QStandardItemModel of the same groups and rules
# on the offscreen platform (console_events_peer.cpp); a time query's condition built over 100k
# monitors against its 50 ms goal; and the tip list's alert page refreshed from 1k records at the
# stand-in data server against the same Datalane reads alone. Qt is looked for only when
# benchmarks are built.
if(TARVEX_BENCH AND TARGET console_navigation AND TARGET tarvex_dataserver)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_events_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_events_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_events_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_navigation tarvex_dataserver TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_events_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_events_bench Skinpack Textpack)
endif()
