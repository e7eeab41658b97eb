# Sets <out> to every .cpp file under the given folders, which are relative to the calling CMakeLists.txt.
function(collect_sources out)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The game's folders; their tests mirror them under tests/.
set(GAME_FOLDERS app data services board level menus features)
