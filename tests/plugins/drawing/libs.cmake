# The adapter's tests reach the callback through the plug-in's object library and run imports
# against fake engines, built into a folder of their own and never installed: one with the import
# entry and one without it.
set(DRAWING_TEST_ENGINE_DIR ${CMAKE_BINARY_DIR}/test-plugins/drawing)
foreach(fake fakedrawingengine fakenoentryengine)
  add_library(${fake} MODULE ${CMAKE_CURRENT_LIST_DIR}/plugins_for_tests/FakeDrawingEngine.cpp)
  target_link_libraries(${fake} PRIVATE drawingcontract)
  set_target_properties(${fake} PROPERTIES PREFIX "lib" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${DRAWING_TEST_ENGINE_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endforeach()
target_compile_definitions(fakenoentryengine PRIVATE FAKE_NO_IMPORT_ENTRY)
set(TEST_EXTRA_LIBS drawingplug_objects)
set(TEST_EXTRA_DEPENDS fakedrawingengine fakenoentryengine drawingplug)
set(TEST_EXTRA_DEFINES DRAWING_TEST_ENGINE_DIR="${DRAWING_TEST_ENGINE_DIR}")
