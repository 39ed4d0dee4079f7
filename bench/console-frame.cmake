# The console's main window at scale (1920 x 1080, documents of 10k and 100k nodes in groups of
# 100 devices) against the 16 ms frame budget, and the same window in Qt 5 widgets on the
# offscreen platform. Ours is the real main frame of the console, logged in to the stand-ins in
# process. Qt's side is a file of its own (console_frame_peer.cpp): Qt's headers and the
# platform's never meet in one translation unit.
if(TARVEX_BENCH AND TARGET console_navigation)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_frame_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_frame_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_frame_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_navigation tarvex_dataserver tarvex_webservice tarvex_skin
             TarvexPlatformDisplay TarvexPlatformControls Qt5::Widgets)
    target_compile_definitions(console_frame_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
                TARVEX_BENCH_FIXTURES="${CMAKE_SOURCE_DIR}/standins/fixtures")
    tarvex_add_resources(console_frame_bench
        FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
        INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
    foreach(module Skinpack Textpack NoticeBox Cipherpad)
        if(TARGET ${module})
            add_dependencies(console_frame_bench ${module})
        endif()
    endforeach()
endif()
