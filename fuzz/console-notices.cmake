# The readers of the client queue's notices:
#   console_notices_fuzz  the state-change and CLIENTUPDATE records under every queue label, the
#                         parameter texts and threshold XML of other consoles' changes, and the
#                         ZQ_INI key table.
tarvex_add_fuzz(console_notices_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_notices_fuzz.cpp
    LIBS console_core
    LABEL console)
