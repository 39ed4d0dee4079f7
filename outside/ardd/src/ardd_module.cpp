// libardd.so: a resource-only module. Its "IMAGE" resources (PNG) are the pictures of map boxes,
// by name: every large entity icon key of the skin ("<icon>_B_<colour>"), "SWITCH_B_WHITE",
// "PC_B_GREEN" and the child-map pictures "REPOSITORY_<colour>" and "SUBLOGIC_<colour>". The
// platform loader loads it as "ardd.dll"; the resources are the script skinpack-gen writes,
// compiled beside this file. The module has no code of its own.
