# The navigation trees, fed what reaches them from the console's threads, pages and the HqU:
#   console_navigation_fuzz  the monitored-objects pane over a small document (state changes with
#                            keys of any bytes, the loader's deliveries, nodes shown from outside,
#                            new monitors, renamed nodes, task-server notices of any texts), the
#                            find dialog's walk, the context menus of any facts, the items
#                            plug-ins add, the auto-topology tree's search reports and
#                            statistics block, and the web stand-in's updateLine.dyn id lists.
# The events pane fed the alert pages' messages and its commands over a source of four groups.
tarvex_add_fuzz(console_navigation_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_navigation_fuzz.cpp
    LIBS console_navigation TarvexPlatformDisplay tarvex_webservice
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
    LABEL console)
if(TARGET console_navigation_fuzz)
    foreach(module Skinpack Textpack)
        if(TARGET ${module})
            add_dependencies(console_navigation_fuzz ${module})
        endif()
    endforeach()
endif()
