# The main frame's private messages (status texts, progress, notice texts, the quiet close),
# the menu bar's access keys and full-screen mode with its float window.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/messages/main_frame_full_screen.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/messages/main_frame_messages.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/messages/menu_access_keys.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_messages_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/frame_picture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_keys_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_messages_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_SOURCE_DIR}/plugins/tests/host/sanitizer_options.cpp
        LIBS console_frame tarvex_dataserver tarvex_webservice tarvex_testing
            TarvexPlatformDisplay TarvexPlatformGfx
        INCLUDES ${CMAKE_SOURCE_DIR}/console/core/tests ${CMAKE_SOURCE_DIR}/console/data/tests)
    if(TARGET console_frame_messages_test)
        tarvex_add_resources(console_frame_messages_test
            FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
            INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
        foreach(module Skinpack Textpack NoticeBox)
            if(TARGET ${module})
                add_dependencies(console_frame_messages_test ${module})
            endif()
        endforeach()
    endif()
endif()
