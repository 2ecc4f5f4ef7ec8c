# The warnings the project builds with. LX36_WARNINGS_AS_ERRORS (on in the presets and CI, off in
# a plain build, so that a newer compiler's new warnings never stop a user's build) makes them
# errors.
option(LX36_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(lx36_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(LX36_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
