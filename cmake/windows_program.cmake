# What a Windows program has beside its code: a window program's subsystem
# (no console flashes up), SDL's WinMain, which hands main() the command
# line in UTF-8, and the resources: the icon, the version and the manifest.
set_target_properties(mopster PROPERTIES WIN32_EXECUTABLE TRUE)
target_link_libraries(mopster PRIVATE SDL2::SDL2main)
