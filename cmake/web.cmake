# The web build (emcmake cmake ...): the libraries come from the prefix scripts/web-deps builds, under the
# same target names the desktop build finds through pkg-config, so the targets below are the same.
set(SKYHOOK_WEB_DEPS "" CACHE PATH "Install prefix of the web libraries (printed by scripts/web-deps)")
if(NOT IS_DIRECTORY "${SKYHOOK_WEB_DEPS}/lib")
  message(FATAL_ERROR "SKYHOOK_WEB_DEPS must name the folder scripts/web-deps printed")
endif()

function(skyhook_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(files)
  foreach(name IN LISTS ARGN)
    list(APPEND files "${SKYHOOK_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SKYHOOK_WEB_DEPS}/include;${SKYHOOK_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()
# Order matters to the linker: each library before those it uses.
skyhook_web_library(PkgConfig::SDL2 SDL2_ttf freetype SDL2_image SDL2)
skyhook_web_library(PkgConfig::SDL2_MIXER SDL2_mixer SDL2)
skyhook_web_library(PkgConfig::BOX2D box2d)
skyhook_web_library(PkgConfig::SODIUM sodium)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SKYHOOK_WEB_DEPS}/include")
# No threads in the browser build: the engine's background work runs between frames instead.
add_library(Threads::Threads INTERFACE IMPORTED)

add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Assets and fonts are packed into two files the page loads beside the program (see the assets below).
set(SKYHOOK_ASSETS_ROOT "/assets")
set(SKYHOOK_TESTS OFF CACHE BOOL "" FORCE)
set(SKYHOOK_BENCH OFF CACHE BOOL "" FORCE)

file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall'] -sEXPORTED_RUNTIME_METHODS=['UTF8ToString']\n")

# The fonts cut down to the letters the game's texts use (printable ASCII and the ellipsis; Latin-1
# and the typographic quotes and dashes to spare), without their hinting instructions (FreeType's own
# hinter serves, and the page draws at two or three pixels to a point): 1.47 MB of the download become
# about 40 KB.
find_program(SKYHOOK_PYFTSUBSET pyftsubset REQUIRED)
set(SKYHOOK_WEB_LETTERS "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026")
set(SKYHOOK_WEB_FONTS)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(cut ${CMAKE_BINARY_DIR}/fonts/${font}.ttf)
  add_custom_command(OUTPUT ${cut}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${SKYHOOK_PYFTSUBSET} /usr/share/fonts/truetype/dejavu/${font}.ttf --unicodes=${SKYHOOK_WEB_LETTERS}
            --drop-tables+=FFTM --no-hinting --output-file=${cut}
    DEPENDS /usr/share/fonts/truetype/dejavu/${font}.ttf
    COMMENT "Cutting ${font} to the game's letters")
  list(APPEND SKYHOOK_WEB_FONTS ${cut})
endforeach()
add_custom_target(skyhook_web_fonts DEPENDS ${SKYHOOK_WEB_FONTS})

# The assets as packed for the browser: a copy with every picture recompressed losslessly by optipng,
# then zopflipng (together they take the art generator's pictures to about half), remade when an asset
# changes. It is cut in two: what the start screen reads (cmake/web_first_files.txt) goes with the
# program, the rest into later.data, which the page fetches once the first frame is shown (later.js is
# its loader).
find_program(SKYHOOK_OPTIPNG optipng REQUIRED)
find_program(SKYHOOK_ZOPFLIPNG zopflipng REQUIRED)
find_program(SKYHOOK_PYTHON python3 REQUIRED)
find_program(SKYHOOK_FILE_PACKAGER file_packager.py PATHS ${EMSCRIPTEN_ROOT_PATH}/tools /usr/share/emscripten/tools
             NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE SKYHOOK_WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(SKYHOOK_WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets)
set(SKYHOOK_WEB_FIRST_FILES ${CMAKE_SOURCE_DIR}/cmake/web_first_files.txt)
add_custom_command(OUTPUT ${SKYHOOK_WEB_ASSETS}.stamp ${CMAKE_BINARY_DIR}/later.data ${CMAKE_BINARY_DIR}/later.js
                          ${CMAKE_BINARY_DIR}/skyhook.data ${CMAKE_BINARY_DIR}/skyhook-data.js
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SKYHOOK_WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${SKYHOOK_WEB_ASSETS}
  COMMAND find ${SKYHOOK_WEB_ASSETS} -name *.png -exec ${SKYHOOK_OPTIPNG} -quiet -o2 -strip all {} +
  COMMAND find ${SKYHOOK_WEB_ASSETS} -name *.png -print0 | xargs -0 -r -P4 -I{} ${SKYHOOK_ZOPFLIPNG} -y -q {} {}
  COMMAND ${SKYHOOK_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/web_split_assets.py ${SKYHOOK_WEB_FIRST_FILES} ${SKYHOOK_WEB_ASSETS}
          ${CMAKE_BINARY_DIR}/web-assets-later
  COMMAND ${SKYHOOK_PYTHON} ${SKYHOOK_FILE_PACKAGER} later.data --preload web-assets-later@/assets --js-output=later.js
  # The first part with the fonts, where the engine opens them as on the desktop. Its loader is a file
  # of its own, so the page can start the program before this data is in.
  COMMAND ${SKYHOOK_PYTHON} ${SKYHOOK_FILE_PACKAGER} skyhook.data --preload web-assets@/assets
          fonts/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
          fonts/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf --js-output=skyhook-data.js
  COMMAND ${CMAKE_COMMAND} -E touch ${SKYHOOK_WEB_ASSETS}.stamp
  DEPENDS ${SKYHOOK_WEB_ASSET_FILES} ${SKYHOOK_WEB_FIRST_FILES} ${CMAKE_SOURCE_DIR}/cmake/web_split_assets.py
          ${SKYHOOK_WEB_FONTS}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the assets for the browser")
add_custom_target(skyhook_web_assets DEPENDS ${SKYHOOK_WEB_ASSETS}.stamp)

function(skyhook_web_executable target)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
    -sEXIT_RUNTIME=0 -lidbfs.js
    # SDL's audio calls these from its own JavaScript; a port build would ask for them itself. (Through a
    # file: the build tools would double the dollar signs on the command line.)
    "@${CMAKE_BINARY_DIR}/web-link.rsp"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/engine/host/web/pre.js"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/engine/host/web/library.js")
  add_dependencies(${target} skyhook_web_fonts skyhook_web_assets)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/host/web/pre.js
                                                             ${CMAKE_SOURCE_DIR}/src/engine/host/web/library.js
                                                             ${SKYHOOK_WEB_ASSETS}.stamp)
endfunction()
