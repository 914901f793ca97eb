# The drawing engine's tests read small drawings through the real engine library and the
# drawing plug-in's callback, and reach the reader directly through the engine's object library.
set(TEST_EXTRA_LIBS drawingengine_objects drawingplug_objects)
set(TEST_EXTRA_DEPENDS drawingengine)
