tarvex_add_fuzz(cipherpad_decrypt
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/cipherpad_decrypt.cpp
    LIBS Cipherpad
    LABEL helpers)
tarvex_add_fuzz(linediff_compare
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/linediff_compare.cpp
    LIBS LineDiff
    LABEL helpers)
