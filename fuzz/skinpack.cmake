# The reader of the skin's text files (section files and the dialog layout file).
tarvex_add_fuzz(skin_text_reader_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/skin_text_reader_fuzz.cpp
    LIBS tarvex_skin_text
    LABEL outside)
