# The history traffic chart of 100 series of 2k points, repainted and hovered, against Qt 5 Charts
# rendering the same areas offscreen. Qt's side is a file of its own
# (console_reportpages_traffic_chart_peer.cpp): Qt's headers and the platform's never meet in one
# translation unit.
if(TARVEX_BENCH AND TARGET console_reportpages)
    find_package(Qt5 REQUIRED COMPONENTS Widgets Charts)
    tarvex_add_bench(console_reportpages_traffic_chart_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_traffic_chart_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_traffic_chart_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_reportpages TarvexPlatformGfx Qt5::Widgets Qt5::Charts)
endif()
