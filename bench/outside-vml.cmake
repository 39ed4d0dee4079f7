# The drawing viewer (outside/browser): a 2 MB page of 5,000 shapes loaded (read, parsed, its
# display list built with text laid out) against xmllint --html parsing it; the 1920 x 1080
# repaint and a scroll step against the 16 ms frame and against rsvg-convert drawing the same
# window of the list's SVG form.
if(TARGET tarvex_vml_viewer)
    tarvex_add_bench(outside_vml_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_vml_bench.cpp
        LIBS tarvex_vml_viewer tarvex_testing)
    if(TARGET outside_vml_bench)
        target_include_directories(outside_vml_bench PRIVATE ${CMAKE_SOURCE_DIR}/outside/browser/src)
    endif()
endif()
