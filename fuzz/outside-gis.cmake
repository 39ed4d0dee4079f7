# The map canvas's readers of outside input (outside/gis): the map document and the connection
# text.
tarvex_add_fuzz(outside_gis_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/outside_gis_fuzz.cpp
    LIBS tarvex_gis
    LABEL outside)
