# moc through cmake/moc-wrapper.sh.in for every target of the project that
# runs it (see there why). Call zelk_use_lean_moc() once all targets exist.
get_target_property(ZELK_REAL_MOC Qt6::moc IMPORTED_LOCATION)
set(ZELK_MOC_DROPPED_CASES "")
foreach(folder ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  list(APPEND ZELK_MOC_DROPPED_CASES "-I${folder}" "-I${folder}/")
endforeach()
list(JOIN ZELK_MOC_DROPPED_CASES "|" ZELK_MOC_DROPPED_CASES)
string(PREPEND ZELK_MOC_DROPPED_CASES "        ")
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-wrapper.sh.in ${CMAKE_BINARY_DIR}/moc-wrapper.sh
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# A target with the property ZELK_MOC_WITHOUT_INCLUDES (the test executables)
# runs moc without any include folder: its files are read alone.
set(ZELK_MOC_DROPPED_CASES "        -I*")
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-wrapper.sh.in ${CMAKE_BINARY_DIR}/moc-wrapper-alone.sh
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(zelk_use_lean_moc_in folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(alone ${target} ZELK_MOC_WITHOUT_INCLUDES)
    if(automoc AND alone)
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
