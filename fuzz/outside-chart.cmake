# The chart control's dispatch interface (outside/chart): call sequences with any path, ids and
# arguments, each sequence's chart then drawn; and date label formats.
tarvex_add_fuzz(outside_chart_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/outside_chart_fuzz.cpp
    LIBS tarvex_chart
    INCLUDES ${CMAKE_SOURCE_DIR}/outside/chart/src
    LABEL outside)
