# Each layer's headers are reached as "layer/Header.h" through a folder of its own in the build
# tree that holds only that layer (a link to its sources). A target puts its own layer's folder
# on its public include path, so a target sees its layer and the layers it links, and an
# include of a layer above it fails to compile: scripts/check-layers shows it does.
set(TINTWELL_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# The folder in which only LAYER (sources in FOLDER, relative to the project) is seen.
function(tintwell_layer_root layer folder out)
  set(root ${TINTWELL_LAYER_ROOTS}/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${layer} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# TARGET is the library of LAYER: it and every target linking it see "LAYER/..." headers.
function(tintwell_layer target layer folder)
  tintwell_layer_root(${layer} ${folder} root)
  target_include_directories(${target} PUBLIC ${root})
  set_property(GLOBAL APPEND PROPERTY TINTWELL_LAYERS ${layer})
  set_property(GLOBAL PROPERTY TINTWELL_LAYER_TARGET_${layer} ${target})
endfunction()

# One header of each layer that any build can compile on its own.
set(TINTWELL_PROBE_HEADER_core Color.h)
set(TINTWELL_PROBE_HEADER_lexers Parser.h)
set(TINTWELL_PROBE_HEADER_writers Output.h)
set(TINTWELL_PROBE_HEADER_picture Geometry.h)
set(TINTWELL_PROBE_HEADER_settings SettingsValue.h)
set(TINTWELL_PROBE_HEADER_service Convert.h)
set(TINTWELL_PROBE_HEADER_cli CommandLine.h)
set(TINTWELL_PROBE_HEADER_forms Form.h)
set(TINTWELL_PROBE_HEADER_shell TrayCallback.h)

# For every pair of layers, a target built on demand only: a file of the first layer's library
# that includes a header of the second. scripts/check-layers builds them all and compares which
# compile with the layers each may see. The list of probes and their objects is
# layer-probes/probes.txt in the build folder.
function(tintwell_layer_probes)
  get_property(layers GLOBAL PROPERTY TINTWELL_LAYERS)
  set(dir ${CMAKE_BINARY_DIR}/layer-probes)
  set(manifest "")
  foreach(from IN LISTS layers)
    get_property(from_target GLOBAL PROPERTY TINTWELL_LAYER_TARGET_${from})
    foreach(to IN LISTS layers)
      set(probe layer_probe_${from}_sees_${to})
      set(source ${dir}/${from}-sees-${to}.cpp)
      file(CONFIGURE OUTPUT ${source}
           CONTENT "#include \"${to}/${TINTWELL_PROBE_HEADER_${to}}\"\n")
      add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${source})
      target_link_libraries(${probe} PRIVATE ${from_target})
      string(APPEND manifest "${from} ${to} ${probe} $<TARGET_OBJECTS:${probe}>\n")
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${dir}/probes.txt CONTENT "${manifest}")
endfunction()
