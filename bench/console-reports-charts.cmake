# The hand-tailored view page of 25 chart windows, each loading a day of one-minute records of an
# interface monitor from the stand-ins through the logged-in console: every chart drawn (1 s
# goal), a frame of the page (16 ms) and a load tick's user-interface work (5 ms), against Qt 5
# Charts drawing the same 25 series offscreen (console_reports_charts_peer.cpp: Qt's headers and
# the platform's never meet in one unit).
if(TARVEX_BENCH AND TARGET console_reports AND TARGET console_navigation)
    find_package(Qt5 REQUIRED COMPONENTS Widgets Charts)
    tarvex_add_bench(console_reports_charts_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reports_charts_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_reports_charts_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_reports console_navigation tarvex_chart tarvex_dataserver tarvex_webservice
             TarvexPlatformDisplay Qt5::Widgets Qt5::Charts)
    target_compile_definitions(console_reports_charts_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
                TARVEX_BENCH_FIXTURES="${CMAKE_SOURCE_DIR}/standins/fixtures")
    tarvex_add_resources(console_reports_charts_bench
        FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
        INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
    foreach(module Skinpack Textpack NoticeBox Cipherpad)
        if(TARGET ${module})
            add_dependencies(console_reports_charts_bench ${module})
        endif()
    endforeach()
endif()
