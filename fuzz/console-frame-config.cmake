# The console's start-up settings and the my-view page's pane order:
#   console_frame_config_fuzz  DisHomePage and SvWnd of config.ini (each flag 0 or 1, only the
#                              value 1 sets it, an OEM console never opens the home page, what
#                              the guide page and the exit dialog write reads back) and a view's
#                              WindowList text to the page's pane order (always a permutation).
tarvex_add_fuzz(console_frame_config_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_frame_config_fuzz.cpp
    LIBS console_frame
    LABEL console)
