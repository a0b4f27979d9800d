# tintwell_static_pkg_config(TARGET MODULE...): an imported target for pkg-config modules,
# linked from their static archives where the system has them all (so that a program linked
# with -static can use them, and every program finds the same code at run time). Where one
# of them has only a shared library, all are linked shared: a shared library loads its own
# copies of the libraries it needs, and a static copy beside them would make two of each in
# one process. TINTWELL_ALL_STATIC (a global property) says which it was. The C library's own
# parts (m, dl, pthread, rt) stay shared unless the program itself is linked -static.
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
  set(all_static TRUE)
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
      set(all_static FALSE)
    endif()
  endforeach()
  if(NOT all_static)
    set(linked ${_static_pkg_LINK_LIBRARIES})
  endif()
  set_property(GLOBAL PROPERTY TINTWELL_ALL_STATIC ${all_static})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  if(all_static)
    target_include_directories(${target} INTERFACE ${_static_pkg_STATIC_INCLUDE_DIRS})
    target_compile_options(${target} INTERFACE ${_static_pkg_STATIC_CFLAGS_OTHER})
  else()
    target_include_directories(${target} INTERFACE ${_static_pkg_INCLUDE_DIRS})
    target_compile_options(${target} INTERFACE ${_static_pkg_CFLAGS_OTHER})
  endif()
  target_link_libraries(${target} INTERFACE ${linked})
endfunction()
