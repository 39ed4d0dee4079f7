# The drawing viewer's readers (outside/browser): pages through the HTML parser into the display
# list with its path language, value forms, the one script it runs, and its address rules.
if(TARGET tarvex_vml_viewer)
    tarvex_add_fuzz(outside_vml_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/outside_vml_fuzz.cpp
        LIBS tarvex_vml_viewer
        INCLUDES ${CMAKE_SOURCE_DIR}/outside/browser/src
        LABEL outside)
endif()
