# Everything comes from Debian packages; scripts/setup installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(SQLite3 REQUIRED)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
# The engine opens these and libcurl as the program runs (docs/engine.md), so it takes only their headers; the art
# tools link them.
pkg_check_modules(SDL_OPENED REQUIRED IMPORTED_TARGET SDL2_image SDL2_mixer)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
