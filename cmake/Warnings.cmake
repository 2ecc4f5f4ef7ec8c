# Warnings are errors for everything the project builds.
function(lx36_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wshadow)
endfunction()
