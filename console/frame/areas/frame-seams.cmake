# What the main frame offers areas that plug in later: the network-configuration menu holder
# and its tables, the close's question about the topology editor's unsaved changes, and the
# maker of the float window of full-screen mode.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/seams/frame_float_window.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/seams/net_c_menu_manage.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/seams/net_config_menu_tables.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/seams/topology_close_question.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_seams_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_seams_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_float_window_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_SOURCE_DIR}/plugins/tests/host/sanitizer_options.cpp
        LIBS console_frame tarvex_dataserver tarvex_webservice tarvex_testing
            TarvexPlatformDisplay
        INCLUDES ${CMAKE_SOURCE_DIR}/console/core/tests ${CMAKE_SOURCE_DIR}/console/data/tests)
    if(TARGET console_frame_seams_test)
        tarvex_add_resources(console_frame_seams_test
            FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
            INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
        foreach(module Skinpack Textpack NoticeBox)
            if(TARGET ${module})
                add_dependencies(console_frame_seams_test ${module})
            endif()
        endforeach()
    endif()
endif()
