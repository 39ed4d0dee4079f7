# The topology editor's readers of outside input:
#   console_mapeditors_fuzz  a map's stored width rule ("kind" and its sub-keys' names and
#                            values) as the editor, the editing dialog and the display read it,
#                            the line dialog's bandwidth text, an interface monitor's value
#                            texts, an IP line's stored properties and the logic map editor's
#                            checked filling of text-table texts.
tarvex_add_fuzz(console_mapeditors_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_mapeditors_fuzz.cpp
    LIBS console_mapeditors
    LABEL console)
