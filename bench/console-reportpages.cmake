# The device total report panels on a 1920 x 1080 headless desktop: the switch to a device of 200
# monitors read from a slow server, the ESX host panel's loader against the application panel's
# reading on the user-interface thread (time to the full panel, the longest stall).
# Then the interface list, the ESX grid and the vCenter tiles with 10k and 100k rows or items
# against Qt 5's QTableView and QListView on the offscreen platform
# (console_reportpages_peer.cpp: Qt's headers and the platform's never meet in one unit).
if(TARVEX_BENCH AND TARGET console_reportpages)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_reportpages_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_reportpages TarvexPlatformDisplay Qt5::Widgets)
    target_include_directories(console_reportpages_bench PRIVATE
        ${CMAKE_SOURCE_DIR}/console/controls/tests ${CMAKE_SOURCE_DIR}/console/reportpages/tests)
    target_compile_definitions(console_reportpages_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_reportpages_bench Skinpack Textpack)
endif()
# The server total report panel with 10k and 100k interface rows: the node message to the last
# repaint, and a repaint, a wheel step and the bar's thumb dragged by the mouse near the content's
# end against the 16 ms budget.
if(TARVEX_BENCH AND TARGET console_reportpages)
    tarvex_add_bench(console_reportpages_server_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_server_bench.cpp
        LIBS console_reportpages tarvex_chart TarvexPlatformDisplay)
    target_compile_definitions(console_reportpages_server_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_reportpages_server_bench Skinpack Textpack)
endif()
# The server total report panel switched between two generated devices of 200 standard monitors
# read from the stand-ins through the logged-in console (time to the complete panel against the
# bare Datalane reads of the same records, the longest stall against the frame budget).
if(TARVEX_BENCH AND TARGET console_reportpages AND TARGET console_navigation)
    tarvex_add_bench(console_reportpages_switch_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_switch_bench.cpp
        LIBS console_reportpages console_navigation tarvex_chart tarvex_dataserver
             tarvex_webservice TarvexPlatformDisplay)
    target_compile_definitions(console_reportpages_switch_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
                TARVEX_BENCH_FIXTURES="${CMAKE_SOURCE_DIR}/standins/fixtures")
    tarvex_add_resources(console_reportpages_switch_bench
        FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
        INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
    foreach(module Skinpack Textpack NoticeBox Cipherpad)
        if(TARGET ${module})
            add_dependencies(console_reportpages_switch_bench ${module})
        endif()
    endforeach()
endif()
# The monitor page's site panels over generated records: a stack of 30 charts of 10k and 100k
# points (build, scroll step, wheel notch, zoom toggle against the 16 ms budget; the charts' PNG
# files against gnuplot's pngcairo) and the record list of 100k records (a page shown; the whole
# sort against std::stable_sort of the same rows and Qt 5's QTableView over a
# QSortFilterProxyModel, console_reportpages_site_peer.cpp, offscreen).
if(TARVEX_BENCH AND TARGET console_reportpages)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_reportpages_site_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_site_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_site_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_reportpages tarvex_chart TarvexPlatformDisplay Qt5::Widgets)
    target_include_directories(console_reportpages_site_bench PRIVATE
        ${CMAKE_SOURCE_DIR}/console/controls/tests)
    target_compile_definitions(console_reportpages_site_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_reportpages_site_bench Skinpack Textpack)
endif()
