# The stand-in network-management service's readers:
#   standins_nnm_fuzz  the command records (texts and NUL-separated lists at their offsets), the
#                      rows of a simulated device's view and the search script.
tarvex_add_fuzz(standins_nnm_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_nnm_fuzz.cpp
    LIBS tarvex_nnmservice
    LABEL standins)
