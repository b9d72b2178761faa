# The browser build of the game: spindle.js and spindle.wasm beside our own page, with the
# content (and the fonts, which the desktop reads from the system) in one package that the
# page keeps in IndexedDB after its first download. The data folder is /data on IndexedDB.
set(SPINDLE_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page and its files go")
set(dejavu /usr/share/fonts/truetype/dejavu)
set_target_properties(spindle PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SPINDLE_WEB_OUT} SUFFIX ".js")
target_link_options(spindle PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  # The JavaScript SDL's browser audio calls (it resumes the page's sound on the first touch),
  # from a file: CMake would mangle the names' dollar signs on the command line.
  @${PROJECT_SOURCE_DIR}/src/platform/browser/sdl_audio.rsp
  -lidbfs.js --use-preload-cache
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
# The content package is rebuilt when a content file changes.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET spindle APPEND PROPERTY LINK_DEPENDS ${web_content})
configure_file(${PROJECT_SOURCE_DIR}/src/platform/browser/index.html ${SPINDLE_WEB_OUT}/index.html
               COPYONLY)
