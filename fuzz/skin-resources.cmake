# The plug-ins' readers of skin input: values of every section through the store (in the
# plug-ins' build, where an image that cannot be drawn is a placeholder), the skin folder's
# layout and section files, and bitmap files.
tarvex_add_fuzz(skin_resource_values_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/skin_resource_values_fuzz.cpp
    LIBS tarvex_skin_plugin_image tarvex_skin
    LABEL skin)
tarvex_add_fuzz(skin_layout_files_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/skin_layout_files_fuzz.cpp
    LIBS tarvex_skin_extended
    LABEL skin)
tarvex_add_fuzz(skin_bitmap_file_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/skin_bitmap_file_fuzz.cpp
    LIBS tarvex_skin
    LABEL skin)
