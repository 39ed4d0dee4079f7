# The main window's scripted screenshots: the console logged in to the stand-ins in process, the
# script on the headless desktop in both languages and once on an Xvfb through XTest (the tray
# icon docking in the test's system tray). Pictures go to <build>/artefacts/console-frame/.
if(CONSOLE_FRAME_PASS STREQUAL "tests")
    find_package(X11 REQUIRED)
    tarvex_add_test(console_frame_screens_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/frame_picture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_screens_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
        LIBS console_frame tarvex_dataserver tarvex_webservice tarvex_testing
            TarvexPlatformDisplay TarvexPlatformGfx X11::X11 X11::Xtst
        INCLUDES ${CMAKE_SOURCE_DIR}/console/core/tests ${CMAKE_SOURCE_DIR}/console/data/tests
            ${CMAKE_SOURCE_DIR}/platform/display/tests)
    if(TARGET console_frame_screens_test)
        tarvex_add_resources(console_frame_screens_test
            FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
            INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
        foreach(module Skinpack Textpack NoticeBox Cipherpad)
            if(TARGET ${module})
                add_dependencies(console_frame_screens_test ${module})
            endif()
        endforeach()
    endif()
endif()
