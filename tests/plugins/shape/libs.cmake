# The shapefile tests drive libshapeplug.so through the loader and reach its readers directly
# through the plug-in's object library; the host's coordinate-system catalogue is tested here too.
set(TEST_EXTRA_LIBS shapeplug_objects exchange_host)
set(TEST_EXTRA_DEPENDS shapeplug geo_data)
