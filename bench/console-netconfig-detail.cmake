# The network-configuration group page's detail list over a group of 10k devices: the rows built
# and drawn, then repainted, against Qt 5's QTreeView over a QStandardItemModel of the same rows on
# the offscreen platform (console_netconfig_detail_peer.cpp keeps Qt's headers apart).
if(TARVEX_BENCH AND TARGET console_netconfig)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_netconfig_detail_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_detail_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_detail_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_netconfig TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_netconfig_detail_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_netconfig_detail_bench Skinpack Textpack)
endif()
