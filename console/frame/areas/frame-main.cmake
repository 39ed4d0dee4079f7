# The main frame: its creation, tool windows, close and Page section; the exit question; the frame
# host the program installs; the bounded stop of the document's workers at the close.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/main/document_worker_stop.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/main/hq_app_exit_dlg.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/main/hq_main_frame.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/main/main_frame_host.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/main/register_frame.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_main_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/container_layout_writer.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/home_page_frame_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/hq_app_exit_dlg_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/hq_main_frame_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_close_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_commands_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/my_view_frame_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/side_widths_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_SOURCE_DIR}/plugins/tests/host/sanitizer_options.cpp
        LIBS console_frame tarvex_dataserver tarvex_webservice tarvex_testing
            TarvexPlatformDisplay
        INCLUDES ${CMAKE_SOURCE_DIR}/console/core/tests ${CMAKE_SOURCE_DIR}/console/data/tests)
    if(TARGET console_frame_main_test)
        tarvex_add_resources(console_frame_main_test
            FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
            INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
        foreach(module Skinpack Textpack NoticeBox)
            if(TARGET ${module})
                add_dependencies(console_frame_main_test ${module})
            endif()
        endforeach()
    endif()
endif()
