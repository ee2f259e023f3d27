# The three layers see downwards only: the engine neither the game nor the app, the game not the app
# (docs/architecture.md says why). All three share the include root src/, so the build gives a layer a
# folder of stand-ins for every header above it, first on its include path: an include of one of them
# stops the build with the rule, as the stand-ins of the engine's libraries do (sealed_headers.cmake).
# The headers are globbed on every build, so a new header gets its stand-in before anything can include it.
function(skyhook_layer_stand_ins out_dir rule)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    foreach(header IN LISTS found)
      file(CONFIGURE OUTPUT ${out_dir}/${header} CONTENT "#error \"${header}: ${rule}\"\n" @ONLY)
    endforeach()
  endforeach()
endfunction()
