# Every library comes from Debian's -dev packages (scripts/deps.sh installs them).
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)

# Recast/Detour ship no CMake config or .pc file.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(recastnavigation INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

add_library(tomlplusplus_tomlplusplus_private INTERFACE)
target_link_libraries(tomlplusplus_tomlplusplus_private INTERFACE PkgConfig::TOMLPP)

# Backends link these privately; game code never sees their headers. The engine itself needs the
# store, physics and navigation; the window, GL, font and sound libraries belong to the devices
# (cmake/devices.cmake), which the game loads only when it opens a window or a sound device.
add_library(mf_engine_deps INTERFACE)
target_link_libraries(mf_engine_deps INTERFACE SQLite::SQLite3 PkgConfig::BULLET recastnavigation)
add_library(mf_device_deps INTERFACE)
target_link_libraries(mf_device_deps INTERFACE
  SDL2::SDL2 SDL2_ttf::SDL2_ttf OpenAL::OpenAL PkgConfig::GLES PkgConfig::EGL PkgConfig::STB)
# Tests and benchmarks reach every backend.
add_library(mf_deps_private INTERFACE)
target_link_libraries(mf_deps_private INTERFACE mf_engine_deps mf_device_deps)
set(MF_ENGINE_DEPS mf_engine_deps)
set(MF_DEVICE_SOURCES "/platform/backends/(sdl|gles|openal|devices)/")
