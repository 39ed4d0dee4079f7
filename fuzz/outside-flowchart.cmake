# The flow-chart control's readers of outside input (outside/flowchart): the chart file and the
# OLE font description.
tarvex_add_fuzz(outside_flowchart_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/outside_flowchart_fuzz.cpp
    LIBS tarvex_flowchart
    LABEL outside)
