# Compiles two small files with the core's compile flags (FLAGS_FILE, written
# at configure time from the volmika_core target): one including a standard
# header must compile, so the flags themselves work; one including
# <wx/string.h> must fail because the header is not found.
foreach(var COMPILER FLAGS_FILE WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "core_boundary_flags: ${var} not given")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/plain_probe.cpp "#include <string>\nint main() { return std::string().size(); }\n")
file(WRITE ${WORK_DIR}/wx_probe.cpp "#include <wx/string.h>\nint main() { return wxString().length(); }\n")
separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")

function(compile_probe name result_var output_var)
  execute_process(COMMAND ${COMPILER} ${cxx_flags} -std=c++17 @${FLAGS_FILE} -fsyntax-only ${WORK_DIR}/${name}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

compile_probe(plain_probe.cpp plain_result plain_output)
if(NOT plain_result EQUAL 0)
  message(FATAL_ERROR "The core's flags do not compile a plain file:\n${plain_output}")
endif()
compile_probe(wx_probe.cpp wx_result wx_output)
if(wx_result EQUAL 0)
  message(FATAL_ERROR "A file including <wx/string.h> compiles with the core's flags: "
                      "wx's include paths reach volmika_core.\nFlags: ${FLAGS_FILE}")
endif()
if(NOT wx_output MATCHES "wx/string.h")
  message(FATAL_ERROR "The wx probe failed for another reason than the missing header:\n${wx_output}")
endif()
message(STATUS "The core's flags do not find wx's headers.")
