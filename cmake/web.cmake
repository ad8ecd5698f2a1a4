# The web build's libraries: SDL2, SDL2_ttf, freetype, Bullet and SQLite built with emcc from
# Debian's source packages (scripts/web/libs.sh, prefix in MF_WEB_PREFIX); glm, nlohmann-json,
# toml++ and stb header-only from Debian's -dev packages; OpenAL and GL from emscripten itself.
set(MF_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built by scripts/web/libs.sh")
if(NOT EXISTS "${MF_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "MF_WEB_PREFIX does not hold the web libraries; run `make web`")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${MF_WEB_PREFIX}")

add_library(Threads::Threads INTERFACE IMPORTED)

# Only these four folders of the host's headers: the rest of /usr/include is not for wasm.
set(MF_WEB_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${MF_WEB_HOST_HEADERS}")
foreach(dir glm nlohmann toml++ stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${MF_WEB_HOST_HEADERS}/${dir}" SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${MF_WEB_HOST_HEADERS}")

add_library(tomlplusplus_tomlplusplus_private INTERFACE)
target_compile_definitions(tomlplusplus_tomlplusplus_private INTERFACE TOML_HEADER_ONLY=1)

find_library(MF_WEB_SDL2 SDL2 PATHS "${MF_WEB_PREFIX}/lib" NO_DEFAULT_PATH REQUIRED)
find_library(MF_WEB_SDL2_TTF SDL2_ttf PATHS "${MF_WEB_PREFIX}/lib" NO_DEFAULT_PATH REQUIRED)
find_library(MF_WEB_FREETYPE freetype PATHS "${MF_WEB_PREFIX}/lib" NO_DEFAULT_PATH REQUIRED)
find_library(MF_WEB_SQLITE sqlite3 PATHS "${MF_WEB_PREFIX}/lib" NO_DEFAULT_PATH REQUIRED)
set(MF_WEB_BULLET_LIBS)
foreach(lib BulletDynamics BulletCollision LinearMath)
  find_library(MF_WEB_${lib} ${lib} PATHS "${MF_WEB_PREFIX}/lib" NO_DEFAULT_PATH REQUIRED)
  list(APPEND MF_WEB_BULLET_LIBS ${MF_WEB_${lib}})
endforeach()

add_library(mf_deps_private INTERFACE)
target_include_directories(mf_deps_private SYSTEM INTERFACE
  "${MF_WEB_PREFIX}/include/SDL2" "${MF_WEB_PREFIX}/include" "${MF_WEB_PREFIX}/include/bullet"
  "${MF_WEB_HOST_HEADERS}/stb")
target_link_libraries(mf_deps_private INTERFACE
  ${MF_WEB_SDL2_TTF} ${MF_WEB_FREETYPE} ${MF_WEB_SDL2} ${MF_WEB_BULLET_LIBS} ${MF_WEB_SQLITE} openal)
set(MF_ENGINE_DEPS mf_deps_private)  # the page links its devices in

# What clang 14 / libc++ 13 lack of C++20, for every target.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/backends/web/compat")
# toml++ reports errors by throwing; the default build aborts on a throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
