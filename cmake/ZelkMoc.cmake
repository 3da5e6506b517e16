# moc through cmake/moc-wrapper.sh.in for every target of the project that
# runs it (see there why). Call zelk_use_lean_moc() once all targets exist.
get_target_property(ZELK_REAL_MOC Qt6::moc IMPORTED_LOCATION)
set(ZELK_MOC_DROPPED_CASES "")
foreach(folder ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  list(APPEND ZELK_MOC_DROPPED_CASES "-I${folder}" "-I${folder}/")
endforeach()
list(JOIN ZELK_MOC_DROPPED_CASES "|" ZELK_MOC_DROPPED_CASES)
string(PREPEND ZELK_MOC_DROPPED_CASES "        ")
set(ZELK_MOC_VIEW_CASES "")
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-wrapper.sh.in ${CMAKE_BINARY_DIR}/moc-wrapper.sh
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The libraries' moc with ZELK_MOC_QT_VIEW (the test build): the toolkit's
# include folder is replaced by the lean copy that tools/mocview writes of
# it, which holds only what moc takes from the toolkit's headers (see there).
# moc writes the same output from it (tests/core/tst_mocview.cpp compares)
# in a tenth of the time: reading the toolkit's headers for each of the
# library's headers was the largest single step of a clean build.
option(ZELK_MOC_QT_VIEW "The library's moc reads a lean copy of the toolkit's headers" OFF)
if(ZELK_MOC_QT_VIEW)
  get_target_property(zelk_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER zelk_qt_core_includes INCLUDE REGEX "/QtCore$")
  list(GET zelk_qt_core_includes 0 zelk_qt_core_include)
  get_filename_component(ZELK_QT_INCLUDE_ROOT ${zelk_qt_core_include} DIRECTORY)
  set(ZELK_MOC_VIEW_DIR ${CMAKE_BINARY_DIR}/moc-qt-view)
  set(ZELK_MOC_VIEW_CASES
    "        -I${ZELK_QT_INCLUDE_ROOT}|-I${ZELK_QT_INCLUDE_ROOT}/*) set -- \"$@\" \"-I${ZELK_MOC_VIEW_DIR}\${argument#-I${ZELK_QT_INCLUDE_ROOT}}\" ;;")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-wrapper.sh.in ${CMAKE_BINARY_DIR}/moc-wrapper-view.sh
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  # A build tool: neither sanitized nor linked as the program's parts are.
  add_executable(zelk-mocview ${CMAKE_SOURCE_DIR}/tools/mocview/main.cpp)
  set_target_properties(zelk-mocview PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF COMPILE_OPTIONS "" LINK_OPTIONS ""
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  target_link_libraries(zelk-mocview PRIVATE Qt6::Core)
  add_custom_command(OUTPUT ${ZELK_MOC_VIEW_DIR}/.written
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZELK_MOC_VIEW_DIR}
    COMMAND zelk-mocview ${ZELK_QT_INCLUDE_ROOT} ${ZELK_MOC_VIEW_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZELK_MOC_VIEW_DIR}/.written
    DEPENDS zelk-mocview
    COMMENT "Writing the lean copy of the toolkit's headers for moc")
  add_custom_target(zelk_moc_qt_view DEPENDS ${ZELK_MOC_VIEW_DIR}/.written)
  get_property(zelk_levels GLOBAL PROPERTY ZELK_LEVEL_LIBRARIES)
  foreach(level ${zelk_levels})
    set_property(TARGET ${level} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS zelk_moc_qt_view)
    set_target_properties(${level} PROPERTIES ZELK_MOC_QT_VIEW ON)
  endforeach()
endif()
# A target with the property ZELK_MOC_WITHOUT_INCLUDES (the test executables)
# runs moc without any include folder: its files are read alone.
set(ZELK_MOC_DROPPED_CASES "        -I*")
set(ZELK_MOC_VIEW_CASES "")
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-wrapper.sh.in ${CMAKE_BINARY_DIR}/moc-wrapper-alone.sh
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(zelk_use_lean_moc_in folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(alone ${target} ZELK_MOC_WITHOUT_INCLUDES)
    get_target_property(view ${target} ZELK_MOC_QT_VIEW)
    if(automoc AND view)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-wrapper-view.sh)
    elseif(automoc AND alone)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-wrapper-alone.sh)
    elseif(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-wrapper.sh)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    zelk_use_lean_moc_in(${subfolder})
  endforeach()
endfunction()

function(zelk_use_lean_moc)
  zelk_use_lean_moc_in(${CMAKE_SOURCE_DIR})
endfunction()
