# The page's program: mergefight.js + mergefight.wasm + mergefight.data (data files and fonts).
set(MF_WEB_FONT_DIR "" CACHE PATH "Folder with the UI fonts to ship (subset by scripts/web/build.sh)")
set(MF_WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page's program goes")
set_target_properties(mergefight PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${MF_WEB_OUTPUT_DIR}")
# Only the data files of data/ (the folder also holds the data layer's sources).
file(GLOB MF_WEB_TOML CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*.toml")
set(MF_WEB_DATA_FILES)
foreach(f ${MF_WEB_TOML})
  get_filename_component(name ${f} NAME)
  list(APPEND MF_WEB_DATA_FILES "SHELL:--preload-file ${f}@/data/${name}")
endforeach()
target_link_options(mergefight PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  # The renderer uses WebGL2's core alone; turning on every extension the browser has costs a
  # first start about a tenth of a second.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sENVIRONMENT=web,node
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/backends/web/navigation.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/backends/web/saves.js"
  ${MF_WEB_DATA_FILES}
  "SHELL:--preload-file ${MF_WEB_FONT_DIR}@/usr/share/fonts/truetype/dejavu")
set_property(TARGET mergefight APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/platform/backends/web/navigation.js"
                                                           "${CMAKE_SOURCE_DIR}/platform/backends/web/saves.js")
# The packed data file follows the files packed into it.
file(GLOB MF_WEB_PACKED CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*.toml" "${MF_WEB_FONT_DIR}/*.ttf")
set_property(TARGET mergefight APPEND PROPERTY LINK_DEPENDS ${MF_WEB_PACKED})

include(cmake/web_tests.cmake)
