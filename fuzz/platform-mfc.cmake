# The framework's readers of what the application profile holds: the docking layout of a frame's
# bars (CDockState), which a user or another program may have edited.
tarvex_add_fuzz(dock_state_load
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/dock_state_load_fuzz.cpp
    LIBS TarvexPlatformMfc
    LABEL platform)
