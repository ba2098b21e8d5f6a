# reflect_module(<Target> <ModuleName> [DIRS <dir>...])
# Runs the header tool over the module's headers (default: Public/ and Private/ of the calling
# directory) and adds what it writes to <Target>: <Header>.generated.h for each header with
# reflection markup, and <ModuleName>.gen.cpp with Register<ModuleName>Types(). Everything is
# written under the build tree. Only this module's headers are inputs, so an edit regenerates
# only this module's files; unchanged outputs keep their time stamps.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QUORIN_HEADER_TOOL_DIR ${PROJECT_SOURCE_DIR}/Engine/Source/Programs/HeaderTool)
file(GLOB QUORIN_HEADER_TOOL_SOURCES CONFIGURE_DEPENDS ${QUORIN_HEADER_TOOL_DIR}/*.py)

if(QUORIN_BUILD_TESTS)
  add_test(NAME HeaderToolTests
    COMMAND ${Python3_EXECUTABLE} -B -m unittest discover -s ${QUORIN_HEADER_TOOL_DIR}/Tests -t ${QUORIN_HEADER_TOOL_DIR}/Tests -v)
endif()

function(reflect_module TARGET MODULE)
  cmake_parse_arguments(R "" "" "DIRS" ${ARGN})
  if(NOT R_DIRS)
    set(R_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/Public ${CMAKE_CURRENT_SOURCE_DIR}/Private)
  endif()

  set(headers)
  foreach(dir IN LISTS R_DIRS)
    if(EXISTS ${dir})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.h)
      list(APPEND headers ${found})
    endif()
  endforeach()
  list(SORT headers)

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/Generated/${MODULE})
  set(gen_cpp ${out_dir}/${MODULE}.gen.cpp)
  set(stamp ${out_dir}/${MODULE}.gen.stamp)
  set(byproducts ${gen_cpp})
  foreach(header IN LISTS headers)
    file(STRINGS ${header} markup REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE|UDELEGATE|DECLARE_DYNAMIC_)")
    if(markup)
      get_filename_component(base ${header} NAME_WE)
      list(APPEND byproducts ${out_dir}/${base}.generated.h)
    endif()
  endforeach()

  add_custom_command(
    OUTPUT ${stamp}
    BYPRODUCTS ${byproducts}
    COMMAND ${Python3_EXECUTABLE} -B ${QUORIN_HEADER_TOOL_DIR}/HeaderTool.py
      --module ${MODULE} --output-dir ${out_dir} --stamp ${stamp} ${headers}
    DEPENDS ${headers} ${QUORIN_HEADER_TOOL_SOURCES}
    COMMENT "Reflecting ${MODULE}"
    VERBATIM)
  add_custom_target(${TARGET}_Reflection DEPENDS ${stamp})
  add_dependencies(${TARGET} ${TARGET}_Reflection)
  target_sources(${TARGET} PRIVATE ${gen_cpp})
  set_source_files_properties(${gen_cpp} PROPERTIES GENERATED TRUE OBJECT_DEPENDS ${stamp})
  target_include_directories(${TARGET} PUBLIC ${out_dir})
endfunction()
