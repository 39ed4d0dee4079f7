# The shared controls' readers of server texts and their layout arithmetic:
#   console_controls_fuzz  the gauge's reading of a value text; random sizes, offsets and items
#                          for the page bar, the tile grid and the grids' scroll offsets, and
#                          the two grids and the thumbnail list as windows scrolled, resized
#                          and painted at random sizes and contents; a
#                          plug-in's choice-list reply, a task-server list and stored date
#                          and time values of the property forms; a form row of any type and
#                          attributes made on a headless screen and given values of any text;
#                          the new-event rows from records of random fields, task-server
#                          errors of any texts and dates and times composed at the bounds;
#                          record state descriptions rewritten by their markers; the workbook
#                          import's header and row mapping over random books; column names.
tarvex_add_fuzz(console_controls_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_controls_fuzz.cpp
    LIBS console_controls TarvexPlatformDisplay
    LABEL console)
if(TARGET console_controls_fuzz)
    foreach(module Skinpack Textpack)
        if(TARGET ${module})
            add_dependencies(console_controls_fuzz ${module})
        endif()
    endforeach()
endif()
