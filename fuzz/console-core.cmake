# The console core's readers of outside input:
#   console_core_fuzz  the login's command line, the user-check reply, the update offer and the
#                      version comparison, the window layout's pageInfo and WinRect, and the
#                      preload entries read from the server.
tarvex_add_fuzz(console_core_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_core_fuzz.cpp
    LIBS console_core
    LABEL console)

# The stored texts of users and groups: "FuncRight" and relation entries, right lists and the
# relation edits of member changes and group deletes.
tarvex_add_fuzz(console_users_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_users_fuzz.cpp
    LIBS console_core
    LABEL console)

# console_dynamic_reply_fuzz: the web service's dynamic-data reply, read and applied to a
# document that knows two of the ids it may name.
tarvex_add_fuzz(console_dynamic_reply_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_dynamic_reply_fuzz.cpp
    LIBS console_core
    LABEL console)
