# The geometry-trigger mode and the EasyPad location dialog with their
# launchers. Included from modes/CMakeLists.txt.
target_sources(kova_res PRIVATE
  ${CMAKE_SOURCE_DIR}/res/EasyPadDialogs.cpp ${CMAKE_SOURCE_DIR}/res/EasyPadDialogs.h)

target_sources(tarrow_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DEasyPadLocPts.cpp ${CMAKE_CURRENT_LIST_DIR}/DEasyPadLocPts.h
  ${CMAKE_CURRENT_LIST_DIR}/DGeomTriggerPts.cpp ${CMAKE_CURRENT_LIST_DIR}/DGeomTriggerPts.h)

if(NOT KOVA_WINDOWS)
  # On the headless backend against the stand-in Korvane in a thread of the
  # test: the trigger definition and the mode, the pad's actions and its
  # location dialog.
  kova_test(tarrow_trigger_pad_test
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/TriggerModes_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/EasyPadModes_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/ModeTestSupport.h
    LIBS tarrow_program kova_host_core fw_ui_headless
    TIMEOUT 240)
  target_compile_definitions(tarrow_trigger_pad_test PRIVATE KOVA_HOST_EXE="$<TARGET_FILE:kova_host>")
endif()
