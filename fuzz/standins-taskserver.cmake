# The stand-in task server's readers of queue messages: remote plug-in call blocks (first byte
# even) and refresh requests (odd: the label up to the first NUL, then the body).
tarvex_add_fuzz(standins_taskserver_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_taskserver_fuzz.cpp
    LIBS tarvex_taskserver
    LABEL standins)
