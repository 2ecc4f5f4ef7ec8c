# LX36_PYTHON: a Python 3 for the examples and the Python package's tests, preferring one that
# has pytest (the system's, where a user's own interpreter lacks it). Empty when there is none;
# the Python tests are then not added. Sanitized builds leave them out too: a plain interpreter
# cannot load a library built against a sanitizer runtime.
set(LX36_PYTHON "")
if(NOT CMAKE_CROSSCOMPILING AND NOT LX36_SANITIZE AND NOT LX36_TSAN)
  find_package(Python3 COMPONENTS Interpreter QUIET)
  foreach(candidate ${Python3_EXECUTABLE} /usr/bin/python3)
    if(EXISTS "${candidate}")
      execute_process(COMMAND ${candidate} -c "import pytest" RESULT_VARIABLE no_pytest OUTPUT_QUIET ERROR_QUIET)
      if(no_pytest EQUAL 0)
        set(LX36_PYTHON ${candidate})
        break()
      endif()
    endif()
  endforeach()
  if(NOT LX36_PYTHON AND Python3_EXECUTABLE)
    message(STATUS "no Python with pytest: the Python package's tests are left out")
  endif()
endif()
