# cmake -DBUILD_DIR=<build tree> -P check_install.cmake
set(prefix "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(file bin/orvandel share/orvandel/views/main.xml share/orvandel/views/resource.res
        share/orvandel/views/image/common/logo.png share/applications/orvandel.desktop
        share/pixmaps/orvandel.png)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# The QR decoding module, opened from <libdir>/orvandel when it is not beside the program.
file(GLOB_RECURSE module "${prefix}/*/orvandel/liborvandel_qr_decoder.so")
if(NOT module)
  message(FATAL_ERROR "not installed: <libdir>/orvandel/liborvandel_qr_decoder.so")
endif()
if(EXISTS "${prefix}/share/orvandel/views/CMakeLists.txt")
  message(FATAL_ERROR "the views' build file was installed")
endif()
foreach(option --version --help)
  execute_process(COMMAND "${prefix}/bin/orvandel" ${option} OUTPUT_VARIABLE out
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^Orvandel [0-9]")
    message(FATAL_ERROR "orvandel ${option} answered ${rc}: ${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${prefix}")
