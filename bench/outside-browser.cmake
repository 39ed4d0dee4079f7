# The browser control's page at the output dialog's scale: 1,000 lines, one more appended and the
# page shown again (the line added to the body, the page laid out, what changed drawn), against a
# frame of 16 ms and against litehtml adding the line, laying out and drawing the same page into a
# container that measures text by a fixed advance and draws nothing.
find_package(litehtml CONFIG QUIET)  # its imported targets are seen per folder
if(TARGET tarvex_browser AND TARGET litehtml-static)
    tarvex_add_bench(outside_browser_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_browser_bench.cpp
        LIBS tarvex_browser litehtml-static gumbo)
    if(TARGET outside_browser_bench)
        target_include_directories(outside_browser_bench
            PRIVATE ${CMAKE_SOURCE_DIR}/outside/browser/src)
    endif()
endif()
