# tintwell_static_pkg_config(TARGET MODULE...): an imported target for pkg-config modules,
# linked from their static archives where the system has them (so that a program linked
# with -static can use them, and every program finds the same code at run time), and from
# shared libraries where it has not. The C library's own parts (m, dl, pthread, rt) stay
# shared unless the program itself is linked -static.
find_package(PkgConfig REQUIRED)

function(tintwell_static_pkg_config target)
  pkg_check_modules(_static_pkg REQUIRED ${ARGN})
  # --static lists every library the modules need, each after those that need it, with
  # repeats; keeping each one's last place keeps that order.
  set(libraries ${_static_pkg_STATIC_LIBRARIES})
  list(REVERSE libraries)
  list(REMOVE_DUPLICATES libraries)
  list(REVERSE libraries)
  set(linked)
  foreach(name IN LISTS libraries)
    if(name MATCHES "^(m|c|dl|pthread|rt)$")
      list(APPEND linked ${name})
      continue()
    endif()
    find_library(_static_archive_${name} NAMES lib${name}.a
                 HINTS ${_static_pkg_STATIC_LIBRARY_DIRS} NO_CACHE)
    if(_static_archive_${name})
      list(APPEND linked ${_static_archive_${name}})
    else()
      list(APPEND linked ${name})
    endif()
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE ${_static_pkg_STATIC_INCLUDE_DIRS})
  target_compile_options(${target} INTERFACE ${_static_pkg_STATIC_CFLAGS_OTHER})
  target_link_libraries(${target} INTERFACE ${linked})
endfunction()
