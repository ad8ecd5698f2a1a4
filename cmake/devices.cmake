# The window (SDL2 + GLES and the renderer), the sound device (OpenAL), the vibrator and the save
# folder: some fifty shared libraries that a headless run has no use for. The game loads them as
# the module mergefight-devices.so the first time it needs one (platform/backends/devices/);
# tests and benchmarks link them in as mf_devices.
include(GNUInstallDirs)

file(GLOB_RECURSE MF_DEVICE_CODE CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/backends/sdl/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/backends/gles/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/backends/openal/*.cpp)
set(MF_DEVICE_FOLDER ${CMAKE_SOURCE_DIR}/platform/backends/devices)

add_library(mf_device_code OBJECT ${MF_DEVICE_CODE})
set_target_properties(mf_device_code PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(mf_device_code PRIVATE ${MF_LAYER_VIEWS}/engine)
target_link_libraries(mf_device_code PRIVATE glm::glm mf_device_deps)

add_library(mf_devices STATIC $<TARGET_OBJECTS:mf_device_code> ${MF_DEVICE_FOLDER}/direct.cpp)
target_include_directories(mf_devices PRIVATE ${MF_LAYER_VIEWS}/engine)
target_link_libraries(mf_devices PUBLIC mf_engine PRIVATE mf_device_deps)

# The module resolves the engine's symbols from the program that loads it, so it holds no engine
# code (and no second copy of its state) of its own.
add_library(mf_device_module MODULE $<TARGET_OBJECTS:mf_device_code> ${MF_DEVICE_FOLDER}/module.cpp)
set_target_properties(mf_device_module PROPERTIES OUTPUT_NAME mergefight-devices PREFIX ""
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(mf_device_module PRIVATE ${MF_LAYER_VIEWS}/engine)
target_link_libraries(mf_device_module PRIVATE glm::glm mf_device_deps)

file(RELATIVE_PATH MF_DEVICE_MODULE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/mergefight)
add_library(mf_device_loader STATIC ${MF_DEVICE_FOLDER}/loader.cpp)
target_include_directories(mf_device_loader PRIVATE ${MF_LAYER_VIEWS}/engine)
target_compile_definitions(mf_device_loader PRIVATE MF_DEVICE_MODULE_FROM_BIN="${MF_DEVICE_MODULE_FROM_BIN}")
target_link_libraries(mf_device_loader PUBLIC mf_engine PRIVATE ${CMAKE_DL_LIBS})

target_link_libraries(mergefight PRIVATE mf_device_loader)
set_target_properties(mergefight PROPERTIES ENABLE_EXPORTS ON)
add_dependencies(mergefight mf_device_module)
# All of the engine goes into the program, whatever the program itself calls: the module uses
# parts of it (pictures, text layout) that only the renderer needs.
target_link_options(mergefight PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:mf_engine>" "LINKER:--no-whole-archive")
