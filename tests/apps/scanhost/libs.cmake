# The tests run the built launcher with the stand-in dialog library beside it.
set(TEST_EXTRA_DEPENDS scanhost scanpanel)
