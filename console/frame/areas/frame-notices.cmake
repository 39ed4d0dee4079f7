# The main frame's pending notices: event notices, alerts and task-server errors with the status
# bar's counts, the tray icon that blinks for them and its menu, the tip window's seam, and the
# status bar's running text of the document's pending notices.
if(CONSOLE_FRAME_PASS STREQUAL "sources")
    list(APPEND CONSOLE_FRAME_SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/src/notices/event_notice_lists.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/notices/main_frame_notices.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/notices/status_ticker.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/notices/tip_event_window.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/src/notices/tray_notifier.cpp)
elseif(CONSOLE_FRAME_PASS STREQUAL "tests")
    tarvex_add_test(console_frame_notices_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/event_notice_lists_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/notice_host.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_notices_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/status_ticker_test.cpp
        LIBS console_frame TarvexPlatformDisplay tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/outside/textpack/include ${CMAKE_SOURCE_DIR}/skin/tests)
    if(TARGET console_frame_notices_test)
        # The tray's two icons are the program's.
        tarvex_add_resources(console_frame_notices_test
            FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
            INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
        foreach(module Skinpack Textpack)
            if(TARGET ${module})
                add_dependencies(console_frame_notices_test ${module})
            endif()
        endforeach()
    endif()
    # The console's own main frame taking the notice messages, started as the program starts it.
    tarvex_add_test(console_frame_notices_main_test
        LABEL console
        LABELS console-frame
        SOURCES
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_fixture.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/main_frame_notices_wiring_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/layout_leak_suppressions.cpp
            ${CMAKE_SOURCE_DIR}/plugins/tests/host/sanitizer_options.cpp
        LIBS console_frame tarvex_dataserver tarvex_webservice tarvex_testing
            TarvexPlatformDisplay
        INCLUDES ${CMAKE_SOURCE_DIR}/console/core/tests ${CMAKE_SOURCE_DIR}/console/data/tests)
    if(TARGET console_frame_notices_main_test)
        tarvex_add_resources(console_frame_notices_main_test
            FILES ${CMAKE_SOURCE_DIR}/console/app/tarvex.rc
            INCLUDES ${CMAKE_SOURCE_DIR}/console/app)
        foreach(module Skinpack Textpack NoticeBox)
            if(TARGET ${module})
                add_dependencies(console_frame_notices_main_test ${module})
            endif()
        endforeach()
    endif()
endif()
