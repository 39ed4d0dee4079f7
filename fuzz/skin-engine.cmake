# The pixel engine under random geometry: rectangles, blend modes, row patterns and clips for its
# blits, fills and masks, and its vector kernels against its plain ones.
tarvex_add_fuzz(skin_engine_geometry_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/skin_engine_geometry_fuzz.cpp
    LIBS tarvex_skin_engine
    LABEL skin)
