# The browser control's page input (outside/browser): documents from memory in either code page,
# laid out and drawn into a memory device context.
find_package(litehtml CONFIG QUIET)  # its imported targets are seen per folder
if(TARGET tarvex_browser AND TARGET litehtml-static)
    tarvex_add_fuzz(outside_browser_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/outside_browser_fuzz.cpp
        LIBS tarvex_browser litehtml-static
        INCLUDES ${CMAKE_SOURCE_DIR}/outside/browser/src
        LABEL outside)
endif()
