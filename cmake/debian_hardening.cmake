# The hardening Debian builds its packages with: the flags of dpkg-buildflags with every
# hardening feature on (a stack protector, fortified C library calls, format checks, and
# relocations read-only and bound at the start), as a Debian maintainer's build gets them. The
# build type keeps its own optimisation and debugging flags; fortified calls need optimisation,
# so a Debug build goes without. Debian builds its packages with GCC, and so do we: clang with
# this C library fortifies no call of the printf family, and its fortified build of the
# read-aloud tests crashed in a vector's constructor. PARADE_HARDENED tells whether the flags
# are in.
option(PARADE_HARDENING "Build with Debian's hardening flags (dpkg-buildflags), with GCC" ON)
find_program(PARADE_DPKG_BUILDFLAGS dpkg-buildflags)

function(parade_use_debian_hardening)
  set(PARADE_HARDENED OFF PARENT_SCOPE)
  if(NOT PARADE_HARDENING OR NOT PARADE_DPKG_BUILDFLAGS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(PARADE_HARDENED ON PARENT_SCOPE)
  set(compile_flags)
  set(link_flags)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${PARADE_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g[0-9]*|O[0-9sgz]?)$")
    if(kind STREQUAL "LDFLAGS")
      list(APPEND link_flags ${flags})
    else()
      list(APPEND compile_flags ${flags})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES compile_flags)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${compile_flags}>")
  add_link_options(${link_flags})
  message(STATUS "Debian's hardening flags: ${compile_flags} ${link_flags}")
endfunction()
