# The topology editor's device dialogs at scale in the console logged in to the stand-ins, 1920 x
# 1080 headless: the forwarding table of 100k rows against Qt 5's QTableWidget on the offscreen
# platform (console_maps_devices_peer.cpp: Qt's headers and the platform's never meet in one
# unit) and the frame budget, and the connected hosts of a switch with 1k hosts, the stand-in
# network-management service answering, against 200 ms. Qt is looked for only when benchmarks
# are built.
if(TARVEX_BENCH AND TARGET console_maps AND TARGET console_navigation AND TARGET tarvex_nnmservice)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_maps_devices_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_maps_devices_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_maps_devices_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_maps console_navigation tarvex_flowchart tarvex_nnmservice tarvex_dataserver
             tarvex_webservice TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_maps_devices_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
                TARVEX_BENCH_FIXTURES="${CMAKE_SOURCE_DIR}/standins/fixtures")
    tarvex_add_resources(console_maps_devices_bench
        FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
        INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
    foreach(module Skinpack Textpack NoticeBox Cipherpad FlowChart)
        if(TARGET ${module})
            add_dependencies(console_maps_devices_bench ${module})
        endif()
    endforeach()
endif()
