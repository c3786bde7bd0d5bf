# The offset (edge) line mode with its launcher, on the base shared by the
# plane-first fit modes. Included from modes/CMakeLists.txt.
target_sources(kova_res PRIVATE
  ${CMAKE_SOURCE_DIR}/res/OffsetLineDialog.cpp ${CMAKE_SOURCE_DIR}/res/OffsetLineDialog.h)

target_sources(tarrow_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DOffsetLine.cpp ${CMAKE_CURRENT_LIST_DIR}/DOffsetLine.h)

if(NOT KOVA_WINDOWS)
  # On the headless backend against the stand-in Korvane in a thread of the test.
  kova_test(tarrow_offset_line_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/OffsetLineMode_test.cpp ${CMAKE_CURRENT_LIST_DIR}/FitModeTestSupport.h
      ${CMAKE_CURRENT_LIST_DIR}/ModeTestSupport.h
    LIBS tarrow_program kova_host_core fw_ui_headless
    TIMEOUT 240)
  target_compile_definitions(tarrow_offset_line_test PRIVATE KOVA_HOST_EXE="$<TARGET_FILE:kova_host>")
endif()
