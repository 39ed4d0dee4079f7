# The main frame's menu entries configured on the server:
#   console_frame_menu_fuzz  MainMenu entries read back from a tree of keys made from the input
#                            (Index, Label, Icon, File, Path, Parameter, Hide; keys that cannot
#                            be opened or listed): fixed items kept, commands 10000... without
#                            gaps, one per item, each reading back. Nothing is started.
tarvex_add_fuzz(console_frame_menu_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_frame_menu_fuzz.cpp
    LIBS console_frame
    INCLUDES ${CMAKE_SOURCE_DIR}/console/frame/tests
    LABEL console)
