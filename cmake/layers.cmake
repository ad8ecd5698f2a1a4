# One library per layer. A layer compiles against a folder of its own under the build tree that
# holds links to exactly what it may include: its own folders and those of the layers it uses. So
# an include that breaks the order does not compile, and the link lines say the same thing.
#
#   mf_layer(game FOLDERS game USES engine data)
#
# The engine's public face is the headers directly in platform/ and the headers of the ad
# networks' client packages listed below; its backends (platform/backends/<name>/) and the
# packages' own workings (their worker thread, the sandbox runtime) are visible to the engine
# alone. Sources are globbed, so a new file in a layer's folder builds without a CMake edit.

set(MF_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layer_views)
# scripts/check_layers.py reads this list too.
set(MF_ENGINE_PUBLIC_HEADERS
  ads/events.h ads/on_screen.h ads/primary_network.h ads/sandbox_settings.h ads/secondary_network.h)

# The engine as seen from above: a real platform/ folder with one link per public header.
function(mf_engine_public_view view)
  file(MAKE_DIRECTORY ${view}/platform/ads)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/platform/*.h)
  foreach(entry ${headers} ${MF_ENGINE_PUBLIC_HEADERS})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/platform/${entry} ${view}/platform/${entry} SYMBOLIC)
  endforeach()
endfunction()

function(mf_layer name)
  cmake_parse_arguments(L "EXECUTABLE" "OUTPUT_NAME" "FOLDERS;USES" ${ARGN})
  set(sources)
  foreach(folder ${L_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  # Files that belong to another platform's build (MF_LAYER_EXCLUDE: a regular expression).
  if(MF_LAYER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${MF_LAYER_EXCLUDE}")
  endif()

  set(view ${MF_LAYER_VIEWS}/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${L_FOLDERS})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  set(link)
  foreach(used ${L_USES})
    if(NOT TARGET mf_${used})
      message(FATAL_ERROR "layer ${name} uses ${used}, which is not declared above it")
    endif()
    if(used STREQUAL "engine")
      mf_engine_public_view(${view})
    else()
      get_target_property(used_folders mf_${used} MF_FOLDERS)
      foreach(folder ${used_folders})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
      endforeach()
    endif()
    list(APPEND link mf_${used})
  endforeach()

  if(L_EXECUTABLE)
    add_executable(${L_OUTPUT_NAME} ${sources})
    add_library(mf_${name} INTERFACE)  # names the layer for the table; the program is above all
    set(target ${L_OUTPUT_NAME})
    target_link_libraries(${target} PRIVATE ${link})
  else()
    add_library(mf_${name} STATIC ${sources})
    set(target mf_${name})
    target_link_libraries(${target} PUBLIC ${link})
  endif()
  set_target_properties(mf_${name} PROPERTIES MF_FOLDERS "${L_FOLDERS}")
  target_include_directories(${target} PRIVATE ${view})
endfunction()
